/*
 * Carries calls between the game and its Java activity, in both directions. Going out, OnInit and
 * Call look a Java method up by name and signature, invoke it on the activity and clear whatever
 * it threw, so a failed call is logged and dropped. Coming back, the exported JNI functions turn
 * Java values into C++ ones and pass them to the listeners of SDKMain or, for the safe insets, to
 * the current stage. The object's state is its global references, which the destructor releases.
 */
#include "AndroidHost.h"

#include <utility>

#include "common/Log.h"
#include "ui/Stage.h"

namespace {

// A Java exception left pending would end the process at the next JNI call: it is logged and
// cleared, and the call counts as not made.
bool Failed(JNIEnv* env, std::string_view what) {
    // True means an exception was pending; a null result can also come without one, so callers
    // test their result as well.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    Log::Error("AndroidHost, the host failed in " + std::string(what));
    return true;
}

// Copies the characters before releasing them, so the result outlives the Java string. A null
// string, or characters that can't be fetched, gives an empty one.
std::string Text(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string text = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(s, chars);
    return text;
}

}  // namespace

// Only m_Env is usable in the body, since the parameter has been moved from. A local reference
// ends with the native call that received it, hence the global one.
AndroidHost::AndroidHost(std::function<JNIEnv*()> env, jobject activity) : m_Env(std::move(env)) {
    if (JNIEnv* e = m_Env ? m_Env() : nullptr; e && activity) m_Activity = e->NewGlobalRef(activity);
}

AndroidHost::~AndroidHost() {
    JNIEnv* env = m_Env ? m_Env() : nullptr;
    if (!env) return;
    for (jobject ref : {m_Activity, m_AdProxy, m_LoginProxy})
        if (ref) env->DeleteGlobalRef(ref);
}

std::string AndroidHost::Describe() const {
    return m_Activity ? "android activity org.emberwild.game.EmberwildActivity" : "android, no activity";
}

std::string AndroidHost::Signature(size_t floats) {
    return "(" + std::string(floats, 'F') + ")V";
}

// Creates an object through its no-argument constructor and returns a global reference that the
// caller must release, or null on failure.
jobject AndroidHost::NewProxy(JNIEnv* env, const char* className) {
    jclass cls = env->FindClass(className);
    if (Failed(env, className) || !cls) return nullptr;
    jmethodID make = env->GetMethodID(cls, "<init>", "()V");
    jobject local = make ? env->NewObject(cls, make) : nullptr;
    // DeleteLocalRef is one of the few JNI calls allowed while an exception is pending, so it may
    // come before the check.
    env->DeleteLocalRef(cls);
    if (Failed(env, className) || !local) return nullptr;
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    return global;
}

void AndroidHost::OnInit(AdListener&, LoginListener&, float scaleX, float scaleY) {
    JNIEnv* env = m_Env ? m_Env() : nullptr;
    if (!env || !m_Activity) return;
    // The proxies forward to SDKMain's own listeners (see the JNI functions below).
    m_AdProxy = NewProxy(env, "org/emberwild/game/HostBridge$Ads");
    m_LoginProxy = NewProxy(env, "org/emberwild/game/HostBridge$Login");
    // The activity is called with both proxies or not at all; one made alone stays held until
    // destruction.
    if (!m_AdProxy || !m_LoginProxy) return;
    jclass cls = env->GetObjectClass(m_Activity);
    jmethodID init =
        env->GetMethodID(cls, "OnInit", "(Lcom/hostsdk/AdListener;Lcom/hostsdk/LoginListener;FF)V");
    // The method ID outlives this local reference, because the activity's global reference keeps
    // its class loaded.
    env->DeleteLocalRef(cls);
    if (Failed(env, "OnInit") || !init) return;
    env->CallVoidMethod(m_Activity, init, m_AdProxy, m_LoginProxy, static_cast<jfloat>(scaleX),
                        static_cast<jfloat>(scaleY));
    Failed(env, "OnInit");
}

// Takes at most two floats; a longer list is dropped without a log line.
void AndroidHost::Call(std::string_view method, const std::vector<float>& args) {
    JNIEnv* env = m_Env ? m_Env() : nullptr;
    if (!env || !m_Activity || args.size() > 2) return;
    // GetMethodID needs a terminated C string, which a string_view doesn't promise.
    const std::string name(method);
    jclass cls = env->GetObjectClass(m_Activity);
    jmethodID id = env->GetMethodID(cls, name.c_str(), Signature(args.size()).c_str());
    env->DeleteLocalRef(cls);
    if (Failed(env, name) || !id) return;
    // The number of values passed must match the signature built above: two arguments give "(FF)V"
    // and need exactly two jfloats.
    if (args.empty())
        env->CallVoidMethod(m_Activity, id);
    else if (args.size() == 1)
        env->CallVoidMethod(m_Activity, id, static_cast<jfloat>(args[0]));
    else
        env->CallVoidMethod(m_Activity, id, static_cast<jfloat>(args[0]), static_cast<jfloat>(args[1]));
    Failed(env, name);
}

bool AndroidHost::DeliverAd(AdListener& ads, std::string_view callback, int32_t code,
                            const std::string& message) {
    using Fn = void (AdListener::*)();
    // Names are matched exactly, case included: "OnInitSuc" is found, "onInitSuc" is not.
    static const std::pair<std::string_view, Fn> kPlain[] = {
        {"OnInitSuc", &AdListener::OnInitSuc},           {"OnInitFail", &AdListener::OnInitFail},
        {"onLoadSuc", &AdListener::onLoadSuc},           {"onLoadCached", &AdListener::onLoadCached},
        {"onShowReward", &AdListener::onShowReward},     {"onAdClose", &AdListener::onAdClose},
        {"onAdComplete", &AdListener::onAdComplete},     {"onRewardArrived", &AdListener::onRewardArrived},
        {"onSkippedVideo", &AdListener::onSkippedVideo}, {"onVideoError", &AdListener::onVideoError},
        {"onSplashShow", &AdListener::onSplashShow},
    };
    // Handled apart from the table because it alone takes the code and message; for the other
    // names both are ignored.
    if (callback == "onLoadError") {
        ads.onLoadError(code, message);
        return true;
    }
    for (const auto& [name, fn] : kPlain)
        if (name == callback) {
            (ads.*fn)();
            return true;
        }
    Log::Error("AndroidHost, the host called back with an unknown name: " + std::string(callback));
    return false;
}

// ---- Called by the Java proxies, on the host's threads ----

extern "C" JNIEXPORT void JNICALL Java_org_emberwild_game_HostBridge_nativeAd(JNIEnv* env, jclass,
                                                                              jstring callback, jint code,
                                                                              jstring message) {
    // The listener posts what it does to the game's thread itself.
    AndroidHost::DeliverAd(SDKMain::Instance().Ads(), Text(env, callback), code, Text(env, message));
}

// The exported name spells out the Java package, class and method, so renaming either side alone
// breaks the link.
extern "C" JNIEXPORT void JNICALL Java_org_emberwild_game_HostBridge_nativeLogin(JNIEnv*, jclass,
                                                                                 jboolean success) {
    if (success)
        SDKMain::Instance().Login().Suc();
    else
        SDKMain::Instance().Login().Fail();
}

extern "C" JNIEXPORT void JNICALL Java_org_emberwild_game_HostBridge_nativeSafeInsets(JNIEnv*, jclass,
                                                                                      jint left, jint top,
                                                                                      jint right,
                                                                                      jint bottom) {
    const ui::Stage::SafeInsets insets{static_cast<float>(left), static_cast<float>(top),
                                       static_cast<float>(right), static_cast<float>(bottom)};
    // The insets are captured by value, as the task may run after this function returns. The stage
    // is looked up inside the task, and without one the insets are dropped.
    SDKMain::RunOnMain([insets] {
        if (ui::Stage* stage = ui::Stage::Current()) stage->SetSafeInsets(insets);
    });
}
