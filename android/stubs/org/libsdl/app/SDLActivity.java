package org.libsdl.app;

/** Stub of SDL's activity (the real one comes from SDL's android-project). */
public class SDLActivity extends android.app.Activity {
    protected String[] getLibraries() { return new String[0]; }
    @Override protected void onCreate(android.os.Bundle savedInstanceState) {}
}
