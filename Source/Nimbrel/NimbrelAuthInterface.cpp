/*
 * Signs in, keeps the resulting session and runs the account calls that use it. Authorize sends
 * the anonymous token; its answer passes through OnAuthorizeResponse, which stores the session
 * token and account that GetAuthToken and GetAccountId then return. The other requests deliver
 * straight to the caller's callback and leave that stored state alone. The QR code is made locally
 * from the text, with no request or session involved.
 */
#include "NimbrelAuthInterface.h"

#include "INimbrelModuleInterface.h"
#include "NimbrelRequest.h"
#include "NimbrelSettings.h"

#include <qrcodegen/qrcodegen.h>

namespace
{
const TCHAR* const AccountsPath = TEXT("/gs-quillark/accounts/v1/ns/main");

FString AccountsEndpoint(const TCHAR* Suffix)
{
	return FString(AccountsPath) + Suffix;
}

// Calls back synchronously, before the calling method returns, so callers must be ready for their
// callback to run inside the call. An unset callback is skipped.
template <typename ResultType>
void FailWithoutSession(const TNimbrelCallback<ResultType>& Callback)
{
	if (Callback)
	{
		FNimbrelError Error;
		Error.Code = 403;
		Callback(false, nullptr, Error);
	}
}
}

namespace Nimbrel
{
bool FAuthInterface::Authorize(const FAuth_AuthorizeOptions& Options, TNimbrelCallback<FAuth_OnAuthorizeCompleteCallbackInfo> Callback)
{
	FHttpRequestRef Request = FNimbrelRequest::Create(TEXT("POST"), AccountsEndpoint(TEXT(":auth")));
	// Sign-in is what produces the session token, so this request carries the anonymous one
	// instead of going through ApplyAuthorizationHeader.
	Request->SetHeader(TEXT("Authorization"), FString(TEXT("Bearer ")) + FNimbrelSettings::GetAnonymousBearerToken());
	FNimbrelRequest::SetJsonBody(Request, FNimbrelRequest::MakeJsonBody(Options));
	TWeakPtr<FAuthInterface, ESPMode::ThreadSafe> WeakThis = AsWeak();
	// Wraps the caller's callback so that the session is updated first. The lambda holds only a
	// weak pointer: if this object is gone when the answer comes, nothing is stored and the
	// caller's callback is not run.
	TNimbrelCallback<FAuth_OnAuthorizeCompletePrivateCallbackInfo> OnResponse =
		[WeakThis, Callback = MoveTemp(Callback)](bool bSuccess, const FAuth_OnAuthorizeCompletePrivateCallbackInfo* Info, const FNimbrelError& Error)
	{
		if (TSharedPtr<FAuthInterface, ESPMode::ThreadSafe> This = WeakThis.Pin())
		{
			This->OnAuthorizeResponse(bSuccess, Info, Error, Callback);
		}
	};
	FNimbrelRequest::Send(Request, WeakThis, MoveTemp(OnResponse));
	return true;
}

void FAuthInterface::OnAuthorizeResponse(bool bSuccess, const FAuth_OnAuthorizeCompletePrivateCallbackInfo* Info, const FNimbrelError& Error, const TNimbrelCallback<FAuth_OnAuthorizeCompleteCallbackInfo>& Callback)
{
	// A success without a session token is malformed: the previous session stays in use.
	if (!bSuccess || Info == nullptr || Info->Token.IsEmpty())
	{
		if (Callback)
		{
			// A failed request passes its own error on. A request that succeeded but brought no
			// usable token has no failure to report, so code and message are filled in here.
			FNimbrelError Failure = Error;
			if (bSuccess)
			{
				Failure.Code = 500;
				Failure.Message = TEXT("Invalid response");
			}
			Callback(false, nullptr, Failure);
		}
		return;
	}
	// Token and account are replaced before the callback runs, so it already sees the new session
	// through the getters.
	SessionToken = Info->Token;
	// A new object each time: whoever still holds the previous shared pointer keeps the old
	// account unchanged.
	Account = MakeShared<FAuth_Account, ESPMode::ThreadSafe>(Info->Account);
	if (Callback)
	{
		// Result is a local, so the pointer given to the callback is valid only during that call;
		// the receiver must copy what it keeps.
		FAuth_OnAuthorizeCompleteCallbackInfo Result;
		Result.Account = *Account;
		Callback(true, &Result, Error);
	}
}

bool FAuthInterface::GetAccountsByQMXIds(const FAuth_GetAccountsByQMXIdsOptions& Options, TNimbrelCallback<FAuth_OnGetAccountsCompleteCallbackInfo> Callback)
{
	FHttpRequestRef Request = FNimbrelRequest::Create(TEXT("GET"), AccountsEndpoint(TEXT("/accounts:batchGet")), {}, FNimbrelRequest::RepeatedQuery(TEXT("ids"), Options.ids));
	Module->ApplyAuthorizationHeader(Request);
	FNimbrelRequest::Send(Request, AsWeak(), MoveTemp(Callback));
	return true;
}

bool FAuthInterface::GetAccountsByPlatformIds(const FAuth_GetAccountsByPlatformIdsOptions& Options, TNimbrelCallback<FAuth_OnGetAccountsCompleteCallbackInfo> Callback)
{
	TArray<TPair<FString, FString>> Query;
	// One platform applies to the whole list: two ids give one platform pair followed by two ids
	// pairs.
	Query.Emplace(TEXT("platform"), Options.platform);
	Query.Append(FNimbrelRequest::RepeatedQuery(TEXT("ids"), Options.ids));
	FHttpRequestRef Request = FNimbrelRequest::Create(TEXT("GET"), AccountsEndpoint(TEXT("/accounts:origin")), {}, Query);
	Module->ApplyAuthorizationHeader(Request);
	FNimbrelRequest::Send(Request, AsWeak(), MoveTemp(Callback));
	return true;
}

bool FAuthInterface::GetRegisteredKLNAccount(TNimbrelCallback<FAuth_OnGetRegisteredKLNAccountCompleteCallbackInfo> Callback)
{
	FHttpRequestRef Request = FNimbrelRequest::Create(TEXT("GET"), AccountsEndpoint(TEXT(":registeredAccount")));
	// Unlike the lookups above, this call is not sent without a session.
	if (!Module->ApplyAuthorizationHeader(Request))
	{
		FailWithoutSession(Callback);
		return false;
	}
	FNimbrelRequest::Send(Request, AsWeak(), MoveTemp(Callback));
	return true;
}

bool FAuthInterface::GetKLNRegistrationURI(TNimbrelCallback<FAuth_OnGetKLNRegistrationURICompleteCallbackInfo> Callback)
{
	FHttpRequestRef Request = FNimbrelRequest::Create(TEXT("POST"), AccountsEndpoint(TEXT(":newRegistrationURL")));
	if (!Module->ApplyAuthorizationHeader(Request))
	{
		FailWithoutSession(Callback);
		return false;
	}
	FNimbrelRequest::Send(Request, AsWeak(), MoveTemp(Callback));
	return true;
}

bool FAuthInterface::DeregisterKLN(const FAuth_DeregisterKLNOptions& Options, TNimbrelCallback<FAuth_OnDeregisterKLNCompleteCallbackInfo> Callback)
{
	FHttpRequestRef Request = FNimbrelRequest::Create(TEXT("POST"), AccountsEndpoint(TEXT(":deregister")));
	Module->ApplyAuthorizationHeader(Request);
	FNimbrelRequest::SetJsonBody(Request, FNimbrelRequest::MakeJsonBody(Options));
	FNimbrelRequest::Send(Request, AsWeak(), MoveTemp(Callback));
	return true;
}

// Empty until a first sign-in has succeeded.
FString FAuthInterface::GetAccountId() const
{
	return Account.IsValid() ? Account->Id : FString();
}

bool FAuthInterface::GetQRCodeARGB(const FString& Text, uint32& OutSize, TArray<uint8>& OutPixels) const
{
	TArray<uint8> Code;
	TArray<uint8> Work;
	// Both buffers need room for the largest version allowed below, since the encoder picks the
	// version from the text's length.
	Code.SetNumZeroed(qrcodegen_BUFFER_LEN_MAX);
	Work.SetNumZeroed(qrcodegen_BUFFER_LEN_MAX);
	// On failure neither output has been touched.
	if (!qrcodegen_encodeText(*Text, Work.GetData(), Code.GetData(), qrcodegen_Ecc_LOW, qrcodegen_VERSION_MIN, qrcodegen_VERSION_MAX, qrcodegen_Mask_AUTO, false))
	{
		return false;
	}
	constexpr int32 QuietZone = 4;
	const int32 Modules = qrcodegen_getSize(Code.GetData());
	// The quiet zone lies on both sides: a version 1 code has 21 modules, so Size is 21 + 8 = 29
	// and the image takes 29 * 29 * 4 = 3364 bytes.
	const int32 Size = Modules + 2 * QuietZone;
	OutSize = static_cast<uint32>(Size);
	// Sized to exactly one image, whatever the array held before.
	OutPixels.Reset();
	OutPixels.SetNumZeroed(Size * Size * 4);
	for (int32 Y = 0; Y < Size; ++Y)
	{
		for (int32 X = 0; X < Size; ++X)
		{
			// Shifts image coordinates to code coordinates. Positions in the quiet zone fall
			// outside the code, where qrcodegen_getModule returns false, so the border comes out
			// white without a separate case.
			const bool bDark = qrcodegen_getModule(Code.GetData(), X - QuietZone, Y - QuietZone);
			// Rows from the top, four bytes a pixel: with Size 29, pixel X 5, Y 4 starts at (4 *
			// 29 + 5) * 4 = 484 and shows module 1, 0.
			uint8* Pixel = &OutPixels[(Y * Size + X) * 4];
			Pixel[0] = Pixel[1] = Pixel[2] = bDark ? 0 : 255;
			Pixel[3] = 255;
		}
	}
	return true;
}
}
