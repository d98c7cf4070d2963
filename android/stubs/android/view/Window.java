package android.view;

/** Stub of the platform class. */
public abstract class Window {
    public abstract View getDecorView();
}
