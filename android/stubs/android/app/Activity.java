package android.app;

/** Stub of the platform class, only what the game's activity uses. */
public class Activity {
    protected void onCreate(android.os.Bundle savedInstanceState) {}
    public android.view.Window getWindow() { return null; }
    public void finish() {}
}
