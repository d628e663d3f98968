// The desktop back-end's console-network account link: the link switch, the registered account
// mirrored into the save game, the registration address and its QR code, and deregistration.
#include "Game/Social/SocialManager_PC.h"

#include "Analytics.h"
#include "CorvainAnalytics.h"
#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "INimbrelModuleInterface.h"
#include "Interfaces/IAnalyticsProvider.h"
#include "NimbrelAuthInterface.h"
#include "NimbrelConfigInterface.h"
#include "NimbrelSettings.h"

namespace
{
	// The services' answer for an account that has no console account registered.
	constexpr int32 NotRegisteredErrorCode = 5;
	const TCHAR* const HttpsScheme = TEXT("https://");

	// Goes to the default configured provider. Without one, nothing is set and the callers carry
	// on, so linking and unlinking do not depend on analytics being configured.
	void SetAnalyticsUserId(const FString& AccountId)
	{
		if (const TSharedPtr<IAnalyticsProvider> Provider = FAnalytics::Get().GetDefaultConfiguredProvider())
		{
			Provider->SetUserID(AccountId);
		}
	}

	// The host of an address ("scheme://host[:port][/...]"), lower case; empty when it has none
	// or carries user details.
	FString GetHost(const FString& Url)
	{
		int32 SchemeEnd = Url.Find(TEXT("://"));
		if (SchemeEnd == INDEX_NONE)
		{
			return FString();
		}
		const FString Rest = Url.Mid(SchemeEnd + 3);
		int32 End = 0;
		// The authority ends at the first slash, question mark or hash. A host name that merely
		// appears in a path, query or fragment therefore never takes part in the comparison.
		while (End < Rest.Len() && Rest[End] != TEXT('/') && Rest[End] != TEXT('?') && Rest[End] != TEXT('#'))
		{
			++End;
		}
		FString Authority = Rest.Left(End);
		// Text before an "@" can look like a host while the real one follows it. Such an address
		// yields an empty host, which IsRegisterUrlOfServices refuses.
		if (Authority.Contains(TEXT("@")))
		{
			return FString();
		}
		int32 Colon = INDEX_NONE;
		// A bracketed IPv6 literal has colons of its own, so it is left whole. Its port, if it has
		// one, then stays part of the compared text.
		if (Authority.FindLastChar(TEXT(':'), Colon) && !Authority.StartsWith(TEXT("[")))
		{
			Authority.LeftInline(Colon);
		}
		return Authority.ToLower();
	}
}

bool USocialManager_PC::IsServicesRegisterUrl(const FString& Url)
{
	return IsRegisterUrlOfServices(Url, Nimbrel::FNimbrelSettings::GetServiceBaseUrl());
}

bool USocialManager_PC::IsRegisterUrlOfServices(const FString& Url, const FString& ServiceBaseUrl)
{
	if (!Url.StartsWith(HttpsScheme, ESearchCase::IgnoreCase))
	{
		return false;
	}
	const FString Host = GetHost(Url);
	// The empty check matters: two addresses without a usable host would otherwise compare equal
	// and pass. Scheme and host decide alone; path and query are free.
	return !Host.IsEmpty() && Host == GetHost(ServiceBaseUrl);
}

// The answer may arrive after the manager is gone; then nothing is touched and Completion is not
// called. A failed answer keeps the switch as last known and hands that value on together with the
// failure.
void USocialManager_PC::UpdateKLNLinkConfig(FSocialKLNLinkConfigComplete Completion)
{
	TWeakObjectPtr<USocialManager_PC> WeakThis(this);
	INimbrelModuleInterface::Get().GetConfigInterface()->GetKLNLinkConfigData(
		[WeakThis, Completion](bool bSuccess, const FConfig_OnGetKLNLinkConfigDataCallbackInfo* Result, const FNimbrelError&) {
			USocialManager_PC* This = WeakThis.Get();
			if (This == nullptr)
			{
				return;
			}
			if (bSuccess && Result != nullptr)
			{
				This->bKLNLinkEnabled = Result->registration.enabled;
			}
			Completion.ExecuteIfBound(bSuccess, This->bKLNLinkEnabled);
		});
}

void USocialManager_PC::UpdateRegisteredKLNAccount(FSocialKLNAccountComplete Completion)
{
	TWeakObjectPtr<USocialManager_PC> WeakThis(this);
	INimbrelModuleInterface::Get().GetAuthInterface()->GetRegisteredKLNAccount(
		[WeakThis, Completion](bool bSuccess, const FAuth_OnGetRegisteredKLNAccountCompleteCallbackInfo* Result, const FNimbrelError& Error) {
			if (USocialManager_PC* This = WeakThis.Get())
			{
				// Applied before Completion runs, so a listener that reads the save game already
				// finds the new link state.
				This->ApplyRegisteredKLNAccount(bSuccess, Result, Error.Code);
				Completion.ExecuteIfBound(bSuccess);
			}
		});
}

// Acts on changes only: an account found while unlinked links, and the "not registered" code while
// linked unlinks. Other failures keep the link, so a passing error does not drop it. A repeated
// answer while already linked does nothing, so no second link event is sent.
void USocialManager_PC::ApplyRegisteredKLNAccount(bool bSuccess, const FAuth_OnGetRegisteredKLNAccountCompleteCallbackInfo* Result, int32 ErrorCode)
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(GetOuter());
	if (SaveGame == nullptr)
	{
		return;
	}
	const EKLNLinkState State = SaveGame->KLNLinkData.LinkState;
	if (bSuccess && Result != nullptr && State == EKLNLinkState::UnLinked)
	{
		Link(*Result);
	}
	else if (!bSuccess && ErrorCode == NotRegisteredErrorCode && State == EKLNLinkState::Linked)
	{
		Unlink();
	}
}

// Needs an existing save game, which ApplyRegisteredKLNAccount has checked; the pointer is used
// here without another test.
void USocialManager_PC::Link(const FAuth_OnGetRegisteredKLNAccountCompleteCallbackInfo& Result)
{
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(GetOuter());
	FKLNLinkData& Data = SaveGame->KLNLinkData;
	// Two ids are kept: LinkedAccountId is what DeRegisterKLNAccount later sends to the services,
	// while AccountId is the one analytics gets.
	Data.LinkedAccountId = Result.name;
	Data.AccountId = Result.origin.Id;
	Data.DisplayName = Result.displayName;
	Data.bIsChild = Result.origin.Attributes.is_child;
	Data.LinkState = EKLNLinkState::Linked;
	SaveGame->MarkAsDirty(ESavePriority::High);
	// A child's account: analytics stops before anything about it is sent, and its profile
	// (name, country, language) is never sent.
	if (Data.bIsChild)
	{
		UCorvainHelperLibrary::SetAnalyticsPaused(true);
	}
	SetAnalyticsUserId(Data.AccountId);
	SendAnalyticsEvent(TEXT("KLNLink"), TEXT("action"), TEXT("link"), TEXT("vx_account_id"), Data.AccountId, TEXT("qmx_id"), GetAccountId());
	if (!Data.bIsChild)
	{
		SendAnalyticsEvent(TEXT("UserProfile"), TEXT("kln_account"), Result.displayName, TEXT("vx_account_id"), Data.AccountId, TEXT("region"),
			Result.origin.Attributes.legal_country, TEXT("language"), Result.origin.Attributes.locale);
	}
}

void USocialManager_PC::Unlink()
{
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(GetOuter());
	if (SaveGame == nullptr)
	{
		return;
	}
	// Order matters: the pause a child's account may have set is lifted before the unlink event is
	// sent, and the old id is copied before the link data is reset, because the event still names
	// it.
	UCorvainHelperLibrary::SetAnalyticsPaused(false);
	const FString OldAccountId = SaveGame->KLNLinkData.AccountId;
	SendAnalyticsEvent(TEXT("KLNLink"), TEXT("action"), TEXT("unlink"), TEXT("vx_account_id"), OldAccountId, TEXT("qmx_id"), GetAccountId());
	SaveGame->KLNLinkData = FKLNLinkData();
	SaveGame->MarkAsDirty(ESavePriority::High);
	SetAnalyticsUserId(FString());
}

// The callback uses nothing of the manager, so no weak pointer is held and Completion is called
// even when the manager is gone. An unusable address is reported as false with an empty text.
void USocialManager_PC::RequestKLNRegisterUrl(FSocialKLNRegisterUrlComplete Completion)
{
	INimbrelModuleInterface::Get().GetAuthInterface()->GetKLNRegistrationURI(
		[Completion](bool bSuccess, const FAuth_OnGetKLNRegistrationURICompleteCallbackInfo* Result, const FNimbrelError&) {
			// The address is opened in the browser and drawn for a phone: only the services' own.
			const bool bUsable = bSuccess && Result != nullptr && IsServicesRegisterUrl(Result->url);
			Completion.ExecuteIfBound(bUsable, bUsable ? Result->url : FString());
		});
}

void USocialManager_PC::DeRegisterKLNAccount(FSocialKLNDeregisterComplete Completion)
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(GetOuter());
	// With no save game or no link there is nothing to deregister; Completion then gets false
	// before this call returns, without a request.
	if (SaveGame == nullptr || SaveGame->KLNLinkData.LinkState != EKLNLinkState::Linked)
	{
		Completion.ExecuteIfBound(false);
		return;
	}
	FAuth_DeregisterKLNOptions Options;
	Options.accountId = SaveGame->KLNLinkData.LinkedAccountId;
	TWeakObjectPtr<USocialManager_PC> WeakThis(this);
	INimbrelModuleInterface::Get().GetAuthInterface()->DeregisterKLN(Options,
		[WeakThis, Completion](bool bSuccess, const FAuth_OnDeregisterKLNCompleteCallbackInfo*, const FNimbrelError&) {
			USocialManager_PC* This = WeakThis.Get();
			if (This == nullptr)
			{
				return;
			}
			// As the services' own "not registered": gone for good, saved, analytics resumes.
			const UCorvainSaveGame* Save = UCorvainSaveGame::Get(This->GetOuter());
			// The state is read again because it may have changed while the request ran, for
			// instance through an account update that already unlinked. Without this test a second
			// unlink event would be sent.
			if (bSuccess && Save != nullptr && Save->KLNLinkData.LinkState == EKLNLinkState::Linked)
			{
				This->Unlink();
			}
			Completion.ExecuteIfBound(bSuccess);
		});
}

bool USocialManager_PC::GetQRCodeARGB(const FString& Text, uint32& OutSize, TArray<uint8>& OutPixels)
{
	return INimbrelModuleInterface::Get().GetAuthInterface()->GetQRCodeARGB(Text, OutSize, OutPixels);
}
