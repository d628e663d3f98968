/*
 * Turns the auth interface's session token into authorised POST requests for voice-chat tokens.
 * Both public calls build their request through one helper, stop when it comes back null, and
 * otherwise pass it to FNimbrelRequest::Send with a weak reference to this object and the caller's
 * callback.
 */
#include "NimbrelVivoxInterface.h"

#include "INimbrelModuleInterface.h"
#include "NimbrelAuthInterface.h"
#include "NimbrelRequest.h"

namespace Nimbrel
{
FHttpRequestPtr FVivoxInterface::CreateSessionRequest(const TCHAR* Path) const
{
	// Read anew for each request, so a later sign-in serves the next call. A missing auth
	// interface counts as no session.
	TSharedPtr<FAuthInterface, ESPMode::ThreadSafe> Auth = Module->GetAuthInterface();
	const FString Token = Auth.IsValid() ? Auth->SessionToken : FString();
	if (Token.IsEmpty())
	{
		return nullptr;
	}
	// Path brings its own colon: ":newJoinToken" ends the address in "/ns/main:newJoinToken".
	FHttpRequestRef Request = FNimbrelRequest::Create(TEXT("POST"), FString(TEXT("/gs-quillark/vivox/v1/ns/main")) + Path);
	Request->SetHeader(TEXT("Authorization"), FString(TEXT("Bearer ")) + Token);
	Request->SetHeader(TEXT("Content-Type"), TEXT("application/json"));
	return Request;
}

bool FVivoxInterface::GetVivoxLoginToken(TNimbrelCallback<FVivox_OnJoinVivoxCallbackInfo> Callback)
{
	FHttpRequestPtr Request = CreateSessionRequest(TEXT(":newLoginToken"));
	if (!Request.IsValid())
	{
		return false;
	}
	FNimbrelRequest::Send(Request.ToSharedRef(), AsWeak(), MoveTemp(Callback));
	return true;
}

bool FVivoxInterface::GetVivoxChannelToken(const FVivox_JoinChannelOptions& Options, TNimbrelCallback<FVivox_OnJoinChannelCallbackInfo> Callback)
{
	FHttpRequestPtr Request = CreateSessionRequest(TEXT(":newJoinToken"));
	if (!Request.IsValid())
	{
		return false;
	}
	FNimbrelRequest::SetJsonBody(Request.ToSharedRef(), FNimbrelRequest::MakeJsonBody(Options));
	FNimbrelRequest::Send(Request.ToSharedRef(), AsWeak(), MoveTemp(Callback));
	return true;
}
}
