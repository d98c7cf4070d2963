package android.os;

/** Stub of the platform class. */
public final class Bundle {}
