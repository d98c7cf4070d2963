package com.hostsdk;

/** Stub of the host SDK's login listener. */
public interface LoginListener {
    void Suc();
    void Fail();
}
