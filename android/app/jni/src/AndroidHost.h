#pragma once

#include <jni.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "thirdtool/SDKMain.h"

// The host of the advertisements and the login on a phone: the game's activity
// (org.emberwild.game.EmberwildActivity), whose methods are called by name through JNI. The
// listeners handed to its "OnInit" are the Java proxies of HostBridge, whose callbacks come
// back through the JNI functions at the end of AndroidHost.cpp and are posted to the game's
// thread there.
class AndroidHost : public ISDKHost {
public:
    // `env` gives the calling thread's JNI environment (the game thread's, as SDL has it);
    // `activity` is the activity object (a global reference is kept).
    AndroidHost(std::function<JNIEnv*()> env, jobject activity);
    ~AndroidHost() override;
    AndroidHost(const AndroidHost&) = delete;
    AndroidHost& operator=(const AndroidHost&) = delete;

    std::string Describe() const override;
    void OnInit(AdListener& adListener, LoginListener& loginListener, float scaleX, float scaleY) override;
    void Call(std::string_view method, const std::vector<float>& args) override;

    // The JNI signature of a named method taking `floats` float arguments: "()V", "(FF)V".
    static std::string Signature(size_t floats);
    // Runs the host's advertisement callback of that name on the listener; false for a name the
    // listener does not know (logged, and nothing runs).
    static bool DeliverAd(AdListener& ads, std::string_view callback, int32_t code,
                          const std::string& message);

private:
    jobject NewProxy(JNIEnv* env, const char* className);

    std::function<JNIEnv*()> m_Env;
    jobject m_Activity = nullptr;
    jobject m_AdProxy = nullptr;
    jobject m_LoginProxy = nullptr;
};
