package p;

import java.util.Collection;

/**
 * A sample.
 */
public class Sample<E> {
    /** The largest size: {@value #MAX}. */
    public static final int MAX = 64;

    /**
     * Makes an empty sample.
     */
    public Sample() {}

    /**
     * Makes a sample of a size.
     *
     * @param size the size
     * @throws IllegalArgumentException if {@code size < 0}
     */
    public Sample(int size) {}

    /**
     * Finds a text.
     * @param s the text
     * @return where it is
     */
    public int find(String s) { return 0; }

    /**
     * Finds a text from a place, at most {@value #MAX} away.
     * <p>A second paragraph,
     * with a {@link java.util.List list} and {@link #find(String)}.
     * <ul>
     * <li>the first item
     * <li>the second item
     * </ul>
     * @param s the text
     * @param from where to start
     * @return where it is, or {@code -1}
     * @since 1.5
     */
    public int find(String s, int from) { return 0; }

    /**
     * The largest.
     * @param <T> the type
     * @param items the items
     * @param more more of them
     * @return the largest
     */
    @SafeVarargs
    public static <T extends Comparable<? super T>> T max(Collection<? extends T> items, T... more) { return null; }

    /**
     * Stays.
     * @deprecated Use {@link #find(String)}.
     */
    @Deprecated(since = "2")
    public void old() {}

    /** A nested one. */
    public static class Inner {
        /** Gets it from inside. */
        public E get() { return null; }
    }

    /** Colours. */
    public enum Colour { RED, GREEN }

    /**
     * A point.
     * @param x the x coordinate
     */
    public record Point(int x) {}
}

/** Another type in the file. */
class Helper {
    /** Helps. */
    public void help() {}
}
