package android.os;

/** Stub of the platform class. */
public final class Build {
    public static final class VERSION {
        public static final int SDK_INT = 34;
    }
}
