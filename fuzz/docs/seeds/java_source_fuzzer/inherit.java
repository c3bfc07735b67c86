package p;
/** Base. */
public class Sample extends Sample implements Inner {
    /** {@inheritDoc} @param x {@inheritDoc} */
    public void f(int x, String s) throws java.io.IOException {}
    public interface Inner { /** Gets. @return {@inheritDoc} */ Object get(Object... a); }
    public enum E { A, B; }
    public record R(int f, String s) {}
}
