package android.view;

/** Stub of the platform class. */
public final class WindowInsets {
    public DisplayCutout getDisplayCutout() { return null; }
}
