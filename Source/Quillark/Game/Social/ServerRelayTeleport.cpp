// The relay's teleport-pad calls. The host's own calls act at once; a client's are checked
// against what its player could do at the pad.
#include "ServerRelay.h"

#include "Engine/NetDriver.h"
#include "Game/LevelObjects/Teleport.h"
#include "Game/Player/PlayerCharacter.h"

namespace
{
	// Why a client's choice of Destination for Teleport's joint teleport is refused; null to accept.
	const TCHAR* FindJointDestinationRefusal(const ATeleport& Teleport, const ATeleport* Destination, const APawn* Caller)
	{
		if (Teleport.InteractingPlayers.IsEmpty() || Teleport.InteractingPlayers[0] != Caller)
		{
			return TEXT("the caller's player does not own the pad's joint teleport");
		}
		if (!IsValid(Destination) || Destination == &Teleport || !Destination->bIsEnabled)
		{
			return TEXT("the destination is no other enabled pad");
		}
		return nullptr;
	}
}

bool AServerRelay::NamesLivePad(const ATeleport* Teleport, const TCHAR* Call)
{
	if (IsValid(Teleport))
	{
		return true;
	}
	if (UNetDriver::FindRemoteCallSender(this, Call) != nullptr)
	{
		WarnOfRefusedCall(RefusedTeleportWarning, Call, TEXT("it names no live pad"));
	}
	return false;
}

bool AServerRelay::AcceptsPadSwitch(ATeleport* Teleport, bool bEnable, const TCHAR* Call)
{
	// A pad already as asked is no refusal: both machines switch a pad their players come near.
	if (!NamesLivePad(Teleport, Call) || Teleport->bIsEnabled == bEnable)
	{
		return false;
	}
	if (UNetDriver::FindRemoteCallSender(this, Call) == nullptr)
	{
		return true;
	}
	const TCHAR* Refusal = Teleport->FindClientSwitchRefusal(GetCallerPawn());
	if (Refusal != nullptr)
	{
		WarnOfRefusedCall(RefusedTeleportWarning, Call, Refusal);
	}
	return Refusal == nullptr;
}

void AServerRelay::ServerEnableTeleport_Implementation(ATeleport* Teleport)
{
	if (AcceptsPadSwitch(Teleport, true, TEXT("ServerEnableTeleport")))
	{
		Teleport->EnableTeleport();
	}
}

void AServerRelay::ServerDisableTeleport_Implementation(ATeleport* Teleport)
{
	if (AcceptsPadSwitch(Teleport, false, TEXT("ServerDisableTeleport")))
	{
		Teleport->DisableTeleport();
	}
}

void AServerRelay::ServerTeleportNotInteracting_Implementation(ATeleport* Teleport, APlayerCharacter* InteractingCharacter)
{
	const TCHAR* Call = TEXT("ServerTeleportNotInteracting");
	if (!NamesLivePad(Teleport, Call))
	{
		return;
	}
	if (UNetDriver::FindRemoteCallSender(this, Call) != nullptr && InteractingCharacter != GetCallerPawn())
	{
		WarnOfRefusedCall(RefusedTeleportWarning, Call, TEXT("a client takes only its own player off a pad"));
		return;
	}
	Teleport->RemoveInteractingPlayer(InteractingCharacter);
}

void AServerRelay::ServerTeleportRegisterJointDestination_Implementation(ATeleport* Teleport, ATeleport* Destination)
{
	const TCHAR* Call = TEXT("ServerTeleportRegisterJointDestination");
	if (!NamesLivePad(Teleport, Call))
	{
		return;
	}
	if (UNetDriver::FindRemoteCallSender(this, Call) != nullptr)
	{
		if (const TCHAR* Refusal = FindJointDestinationRefusal(*Teleport, Destination, GetCallerPawn()))
		{
			WarnOfRefusedCall(RefusedTeleportWarning, Call, Refusal);
			return;
		}
	}
	Teleport->RegisterJointDestination(Destination);
}
