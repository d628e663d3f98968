// The character's teleport between two pads' handlers, or from a pad to a free location.
#include "Game/Player/PlayerCharacter.h"

#include "CorvainGameplayStatics.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Game/Pickups/Teleport.h"
#include "Game/Pickups/TeleporterHandler.h"
#include "TimerManager.h"

namespace
{
	// The time between departure and arrival: the destination's rooms are taken as shown by then.
	constexpr float TeleportArrivalDelay = 0.5f;
	// A free location must lie this near the partner (its safe spot moved onto the ground).
	constexpr float CompanionDestinationReach = 1500.f;

	const ATeleport* PadOf(const UTeleporterHandler* Handler)
	{
		return Handler != nullptr ? Cast<ATeleport>(Handler->GetOwner()) : nullptr;
	}

	// Why the host refuses its client's teleport; null to accept. A client leaves only from an
	// enabled pad it stands at, and lands on an enabled pad's spot or beside its partner.
	const TCHAR* FindClientTeleportRefusal(APlayerCharacter& Player, const UTeleporterHandler* Origin, const UTeleporterHandler* Destination, const FVector& Override)
	{
		const ATeleport* From = PadOf(Origin);
		if (From == nullptr)
		{
			return TEXT("it leaves from no pad");
		}
		if (const TCHAR* Refusal = From->FindClientDepartureRefusal(&Player))
		{
			return Refusal;
		}
		if (!Override.IsZero())
		{
			const APlayerCharacter* Partner = UCorvainGameplayStatics::GetOtherPlayerCharacter(&Player, &Player);
			const bool bBesidePartner = Partner != nullptr && FVector::Dist(Partner->GetActorLocation(), Override) <= CompanionDestinationReach;
			return bBesidePartner && From->IsCompanionTeleportPossible() ? nullptr : TEXT("the free location is not beside its partner");
		}
		const ATeleport* To = PadOf(Destination);
		return To != nullptr && To->bIsEnabled ? nullptr : TEXT("the destination is no enabled pad");
	}
}

bool APlayerCharacter::ServerBeginTeleport_Validate(UTeleporterHandler* TeleportOrigin, UTeleporterHandler* TeleportDestination, FVector OverrideDestinationLocation)
{
	return true;
}

void APlayerCharacter::ServerBeginTeleport_Implementation(UTeleporterHandler* TeleportOrigin, UTeleporterHandler* TeleportDestination, FVector OverrideDestinationLocation)
{
	const bool bOverride = !OverrideDestinationLocation.IsZero();
	if (bTeleporting || (!bOverride && !IsValid(TeleportDestination)) || OverrideDestinationLocation.ContainsNaN())
	{
		return;
	}
	if (UNetDriver::FindRemoteCallSender(this, TEXT("ServerBeginTeleport")) != nullptr)
	{
		if (const TCHAR* Refusal = FindClientTeleportRefusal(*this, TeleportOrigin, TeleportDestination, OverrideDestinationLocation))
		{
			CallRefusals.Log(*this, EPlayerCallRefusal::Teleport, TEXT("ServerBeginTeleport"), Refusal);
			return;
		}
	}
	// The spot is read before the departure reserves it, so the character lands where it holds.
	const FVector Target = bOverride ? OverrideDestinationLocation : TeleportDestination->GetTeleportLocation();
	bTeleporting = true;
	if (IsValid(TeleportOrigin))
	{
		TeleportOrigin->OnCharacterDeparture.Broadcast(this, TeleportDestination);
	}
	NetSetTransform(FTransform(GetActorRotation(), Target));
	// A pad destroyed on the way ends the teleport all the same: only the arrival notice is lost.
	const TWeakObjectPtr<UTeleporterHandler> Origin(TeleportOrigin);
	const TWeakObjectPtr<UTeleporterHandler> Destination(TeleportDestination);
	FTimerHandle Arrival;
	GetWorld()->GetTimerManager().SetTimer(Arrival, FTimerDelegate::CreateWeakLambda(this, [this, Origin, Destination] {
		bTeleporting = false;
		if (Destination.IsValid())
		{
			Destination->OnCharacterArrival.Broadcast(this, Origin.Get());
		}
	}), TeleportArrivalDelay, false);
}
