#pragma once

#include "CoreMinimal.h"
#include "NimbrelAuthTypes.h"
#include "NimbrelError.h"

class INimbrelModuleInterface;

namespace Nimbrel
{
// Accounts and sign-in: keeps the session token and the signed-in account that the last
// successful sign-in returned, looks accounts up, serves the console-account link and renders
// link addresses as QR codes.
class NIMBREL_API FAuthInterface : public TSharedFromThis<FAuthInterface, ESPMode::ThreadSafe>
{
public:
	explicit FAuthInterface(INimbrelModuleInterface* InModule)
		: Module(InModule)
	{
	}

	// POST ":auth" with the sign-in credential. Only a well-formed success (with a session token)
	// replaces the session; anything else keeps the previous one.
	bool Authorize(const FAuth_AuthorizeOptions& Options, TNimbrelCallback<FAuth_OnAuthorizeCompleteCallbackInfo> Callback);
	bool GetAccountsByQMXIds(const FAuth_GetAccountsByQMXIdsOptions& Options, TNimbrelCallback<FAuth_OnGetAccountsCompleteCallbackInfo> Callback);
	bool GetAccountsByPlatformIds(const FAuth_GetAccountsByPlatformIdsOptions& Options, TNimbrelCallback<FAuth_OnGetAccountsCompleteCallbackInfo> Callback);
	// Without a session both fail at once with 403 through the callback and return false.
	bool GetRegisteredKLNAccount(TNimbrelCallback<FAuth_OnGetRegisteredKLNAccountCompleteCallbackInfo> Callback);
	bool GetKLNRegistrationURI(TNimbrelCallback<FAuth_OnGetKLNRegistrationURICompleteCallbackInfo> Callback);
	bool DeregisterKLN(const FAuth_DeregisterKLNOptions& Options, TNimbrelCallback<FAuth_OnDeregisterKLNCompleteCallbackInfo> Callback);

	FString GetAccountId() const;
	FString GetAuthToken() const { return SessionToken; }
	// The QR code of Text as OutSize x OutSize RGBA pixels (black on white, 4-module quiet
	// zone). OutPixels is replaced, not appended to. False when Text does not fit a QR code.
	bool GetQRCodeARGB(const FString& Text, uint32& OutSize, TArray<uint8>& OutPixels) const;

	INimbrelModuleInterface* Module = nullptr;
	FString SessionToken;
	TSharedPtr<FAuth_Account, ESPMode::ThreadSafe> Account;

private:
	void OnAuthorizeResponse(bool bSuccess, const FAuth_OnAuthorizeCompletePrivateCallbackInfo* Info, const FNimbrelError& Error, const TNimbrelCallback<FAuth_OnAuthorizeCompleteCallbackInfo>& Callback);
};
}
