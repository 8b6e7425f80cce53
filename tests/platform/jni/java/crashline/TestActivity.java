package crashline;

/**
 * Stands in for the game's Android activity in desktop tests: the native layer's methods with
 * the argument lists the game calls them with. Each call is written down for the test to read
 * back (takeCalls); a rewarded video, banner or full-screen advertisement is answered from a
 * thread of its own, as an advertisement service answers, through the game's message entry.
 */
public class TestActivity {
  public static TestActivity currentActivity;

  public static native void postMessage(String target, String method, String argument);

  private final StringBuilder calls = new StringBuilder();
  private String failure;
  private String appType = "0";
  private int allowVantorQuit = 1;
  private int appLanguage = 0;

  // What a test sets up and reads back.
  public String takeCalls() {
    String taken = calls.toString();
    calls.setLength(0);
    return taken;
  }
  public void failNextCall(String message) { failure = message; }
  public void setAppType(String value) { appType = value; }
  public void setAllowVantorQuit(int value) { allowVantorQuit = value; }
  public void setAppLanguage(int value) { appLanguage = value; }

  // The native layer's methods.
  public void ShowRewardedVideoAd(String reward) { record("ShowRewardedVideoAd(" + reward + ")"); answer("OnRewardedVideoAdSuccess", reward); }
  public void ShowBannerAd(String reward) { record("ShowBannerAd(" + reward + ")"); answer("OnBannerAdSuccess", reward); }
  public void ShowFullScreenAd(String reward) { record("ShowFullScreenAd(" + reward + ")"); answer("OnFullScreeAdSuccess", reward); }
  public void ShowInterstitialAd() { record("ShowInterstitialAd()"); }
  public void MoreWonderful() { record("MoreWonderful()"); }
  public void PrivacyPolicy() { record("PrivacyPolicy()"); }
  public void ShowContact() { record("ShowContact()"); }
  public String GetAppType() { record("GetAppType()"); return appType; }
  public int AllowVantorQuit() { record("AllowVantorQuit()"); return allowVantorQuit; }
  public int GetAppLanguage() { record("GetAppLanguage()"); return appLanguage; }
  public void Quit(int language) { record("Quit(" + language + ")"); }

  private void record(String call) {
    calls.append(call).append(';');
    if (failure != null) {
      String message = failure;
      failure = null;
      throw new IllegalStateException(message);
    }
  }

  private static void answer(String method, String reward) {
    Thread service = new Thread(() -> postMessage("Framework", method, reward));
    service.start();
  }
}
