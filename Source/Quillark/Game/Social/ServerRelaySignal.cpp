// The relay's generic signals: what only a client's machine sees, for the host's copy of an
// object of the client's own player.
#include "ServerRelay.h"

#include "Components/ActorComponent.h"
#include "Engine/NetDriver.h"
#include "Game/Social/ClientGenericSignalReceiver.h"
#include "GameFramework/Pawn.h"

namespace
{
	// The actor a receiver belongs to: itself, or a component's owner.
	const AActor* GetReceiverActor(const UObject* Receiver)
	{
		if (const UActorComponent* Component = Cast<UActorComponent>(Receiver))
		{
			return Component->GetOwner();
		}
		return Cast<AActor>(Receiver);
	}
}

void AServerRelay::ServerSendGenericSignalFromClient_Implementation(UObject* SignalReceiver, const FString& Value)
{
	const TCHAR* Call = TEXT("ServerSendGenericSignalFromClient");
	IClientGenericSignalReceiver* Receiver = IsValid(SignalReceiver) ? Cast<IClientGenericSignalReceiver>(SignalReceiver) : nullptr;
	if (Receiver == nullptr)
	{
		WarnOfRefusedCall(RefusedSignalWarning, Call, TEXT("the receiver takes no signals"));
		return;
	}
	const APawn* Caller = GetCallerPawn();
	if (UNetDriver::FindRemoteCallSender(this, Call) != nullptr && (Caller == nullptr || GetReceiverActor(SignalReceiver) != Caller))
	{
		WarnOfRefusedCall(RefusedSignalWarning, Call, TEXT("the receiver is not the caller's player's"));
		return;
	}
	if (!Receiver->ReceiveGenericSignal(Value))
	{
		WarnOfRefusedCall(RefusedSignalWarning, Call, TEXT("the receiver does not take that signal now"));
	}
}
