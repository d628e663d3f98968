/*
 * Adds the Steam side to the desktop back-end: friends from two platforms, an Epic login made with
 * Steam's token, renewed service authorization and rich presence. Epic is looked up by name and
 * checked by type at each use, so a missing subsystem turns the queries into false and the link
 * request into no action. Presence runs from the refreshed text through a comparison with the last
 * one to single keys, with the run time turned into hours and minutes on the way.
 * LastPresenceString is what keeps an unchanged text from reaching Steam again.
 */
#include "Game/Social/SocialManager_Steam.h"

#include "Containers/StringConv.h"
#include "Engine/World.h"
#include "Game/Social/SocialFriend.h"
#include "INimbrelModuleInterface.h"
#include "NimbrelAuthInterface.h"
#include "Interfaces/OnlineIdentityInterface.h"
#include "OnlineSubsystem.h"
#include "OnlineSubsystemEpic.h"
#include "SteamStandInApi.h"

namespace
{
	constexpr int32 LocalUserNum = 0;

	// Looked up at each call instead of being held. The result can be null, so the caller tests it
	// before use.
	ISteamFriends* GetSteamFriends()
	{
		return static_cast<ISteamFriends*>(SteamInternal_FindOrCreateUserInterface(SteamAPI_GetHSteamUser(), STEAMFRIENDS_INTERFACE_VERSION));
	}

	void SetKey(ISteamFriends& Friends, const char* Key, const FString& Value)
	{
		// The converted text is a temporary that lives until the end of this statement, so the
		// pointer is good for the call and must not be kept beyond it.
		Friends.SetRichPresence(Key, FTCHARToUTF8(*Value).Get());
	}

	FOnlineSubsystemEpic* GetEpic()
	{
		// Another subsystem registered under the name is no Epic one.
		return dynamic_cast<FOnlineSubsystemEpic*>(IOnlineSubsystem::Get(TEXT("Epic")));
	}
}

bool USocialManager_Steam::GetInviteFriends(TArray<FSocialFriend>& OutFriends) const
{
	if (!GetGamePlatformFriends(EGamePlatform::Steam, TEXT("STEAM"), OutFriends))
	{
		return false;
	}
	// Epic friends are read into a list of their own, so a failed read cannot leave a partial
	// result among the Steam friends. It does not fail the whole call either.
	TArray<FSocialFriend> EpicFriends;
	if (GetGamePlatformFriends(EGamePlatform::Epic, TEXT("EPIC"), EpicFriends))
	{
		OutFriends.Append(MoveTemp(EpicFriends));
	}
	return true;
}

bool USocialManager_Steam::IsEOSDesktopCrossplayReady()
{
	const FOnlineSubsystemEpic* Epic = GetEpic();
	return Epic != nullptr && Epic->IsEOSDesktopCrossplayReady();
}

bool USocialManager_Steam::IsEpicAccountLinked()
{
	const IOnlineSubsystem* Epic = GetEpic();
	const IOnlineIdentityPtr Identity = Epic != nullptr ? Epic->GetIdentityInterface() : nullptr;
	return Identity.IsValid() && Identity->GetLoginStatus(LocalUserNum) == ELoginStatus::LoggedIn;
}

void USocialManager_Steam::LinkEpicAccount()
{
	IOnlineSubsystem* Steam = IOnlineSubsystem::Get(TEXT("Steam"));
	FOnlineSubsystemEpic* Epic = GetEpic();
	const IOnlineIdentityPtr SteamIdentity = Steam != nullptr ? Steam->GetIdentityInterface() : nullptr;
	const IOnlineIdentityPtr EpicIdentity = Epic != nullptr ? Epic->GetIdentityInterface() : nullptr;
	if (!SteamIdentity.IsValid() || !EpicIdentity.IsValid())
	{
		return;
	}
	const FOnlineAccountCredentials Credentials(TEXT("SteamSessionTicket"), FString(), SteamIdentity->GetAuthToken(LocalUserNum));
	// Raised before Login, so the request is already marked when the login starts. The id is left
	// empty in the credentials; the Steam token identifies the user.
	Epic->bLinkAccountRequested = 1;
	EpicIdentity->Login(LocalUserNum, Credentials);
}

void USocialManager_Steam::OnFreshTokenReceived(bool bWasSuccessful, const FString& Token)
{
	if (!bWasSuccessful)
	{
		return;
	}
	FAuth_AuthorizeOptions Options;
	Options.Code = Token;
	Options.Platform = TEXT("STEAM");
	// The renewal's answer is not looked at: a failed one leaves the session as it was.
	INimbrelModuleInterface::Get().GetAuthInterface()->Authorize(Options, [](bool, const FAuth_OnAuthorizeCompleteCallbackInfo*, const FNimbrelError&) {});
}

void USocialManager_Steam::UpdateEnhancedRichPresence()
{
	// The refresh must come first, as the comparison below reads PresenceText. A change from
	// "Camp" to "camp" counts as no change and writes nothing.
	RefreshPresenceText();
	if (PresenceText.Equals(LastPresenceString, ESearchCase::IgnoreCase))
	{
		return;
	}
	LastPresenceString = PresenceText;
	const FString& Text = PresenceText;
	ISteamFriends* Friends = GetSteamFriends();
	if (Friends == nullptr)
	{
		return;
	}
	if (Text.IsEmpty())
	{
		// Clears every key at once, so no activity or time from an earlier text stays visible.
		Friends->ClearRichPresence();
		return;
	}
	if (!RunTimeString.IsEmpty())
	{
		SetKey(*Friends, "Activity", LocationString);
		SetKey(*Friends, "GameplayType", GameplayTypeString);
		WriteRunTimeKeys(*Friends);
	}
}

// Picks the time format by which texts are filled: hours "1" and minutes "5" give HoursAndMinutes,
// no hours and "5" give MinutesOnly, and two empty texts give LessThanAMinute. Without a world the
// time counts as 0 seconds.
void USocialManager_Steam::WriteRunTimeKeys(ISteamFriends& Friends)
{
	const UWorld* World = GetWorld();
	const float Seconds = World != nullptr ? World->GetTimeSeconds() : 0.0f;
	FString Hours;
	FString Minutes;
	GetCurrentRunTimeInHours(Seconds, Hours);
	GetCurrentRunTimeInMinutes(Seconds, Minutes);
	const TCHAR* Division = TEXT("LessThanAMinute");
	if (!Hours.IsEmpty())
	{
		SetKey(Friends, "Hours", Hours);
		SetKey(Friends, "Minutes", Minutes);
		Division = TEXT("HoursAndMinutes");
	}
	else if (!Minutes.IsEmpty())
	{
		SetKey(Friends, "Minutes", Minutes);
		Division = TEXT("MinutesOnly");
	}
	SetKey(Friends, "TimeDivision", Division);
	// The leading "#" names a localization token, which Steam resolves for the viewer and fills
	// from the other keys.
	SetKey(Friends, "steam_display", TEXT("#DisplayStatus"));
}
