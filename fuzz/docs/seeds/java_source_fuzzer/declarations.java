
package p;

import java.util.*;

/** The sample. */
@SuppressWarnings("unchecked")
public class Sample<E> extends Base implements Comparable<Sample<E>> {
    static final String TEXT = "/** not a comment */ class Fake { void gone() {} }";
    static final char BRACE = '{';
    public static final int LIMIT = -42;
    /**/
    public void noDoc() {}
    /***/
    public void emptyDoc() {}
    // /** a line comment */
    /** Makes one. */
    public Sample() { Runnable r = new Runnable() { public void run() {} }; }
    /** With a size. */
    protected Sample(int size) throws IllegalArgumentException {}
    /** First. */
    public int find(String s) { return 0; }
    /** Second. */
    public int find(String s, int from) { class Local { void inner() {} } return 0; }
    /** Generic. */
    public static <T extends Comparable<? super T>> T max(java.util.Collection<? extends T> items, T... more) { return null; }
    /** Old arrays. */
    public final synchronized native void fill(byte data[], @Deprecated final int n) throws java.io.IOException, Error;
    /** Deprecated one. */
    @Deprecated(since = "9", forRemoval = true)
    public void old() {}
    /** Intrinsic. */
    @jdk.internal.vm.annotation.IntrinsicCandidate
    public int hash() { return 1; }
    public int compareTo(Sample<E> o) { return 0; }

    /** The nested one. */
    public static class Inner<K> {
        /** Nested method. */
        public K get(K key, Map.Entry<K, E> entry) { return key; }
        /** Deeper. */
        public interface Deeper { /** In an interface. */ void act(); default int twice(int x) { return 2 * x; } }
    }
}

/** A second type in the file. */
class Helper { /** Helps. */ void help() {} }
