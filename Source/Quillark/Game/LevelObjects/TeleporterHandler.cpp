/*
 * Keeps the arrival spots around a place and passes a teleport request on to the character. Until
 * SetTeleportLocation has run there are no spots, and GetTeleportLocation falls back to Location.
 * Asking for the location reserves nothing: OnCharacterDeparted, run on the origin, takes a spot
 * in the destination's list, and OnCharacterArrived, run on the destination, frees it.
 */
#include "Game/LevelObjects/TeleporterHandler.h"

#include "CorvainGameplayStatics.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Player/PlayerCharacter.h"

void UTeleporterHandler::SetTeleportLocation(FVector Target)
{
	Location = Target;
	ArrivalSpots.Reset();
	for (const FVector& Point : UCorvainGameplayStatics::GetSunflowerLocationPatternAtLocation(Location, ArrivalSpotCount, ArrivalSpotSpacing))
	{
		FArrivalSpot& Spot = ArrivalSpots.AddDefaulted_GetRef();
		Spot.Location = Point;
	}
}

FVector UTeleporterHandler::GetTeleportLocation() const
{
	for (const FArrivalSpot& Spot : ArrivalSpots)
	{
		if (!Spot.Occupant.IsValid())
		{
			return Spot.Location;
		}
	}
	return Location;
}

void UTeleporterHandler::DoTeleport(APlayerCharacter* CharToTeleport)
{
	if ((CurrentTarget == nullptr && OverrideDestinationLocation.IsZero()) || !IsValid(CharToTeleport))
	{
		return;
	}
	CharToTeleport->ServerBeginTeleport(this, CurrentTarget, OverrideDestinationLocation);
}

void UTeleporterHandler::OnCharacterDeparted(ACorvainCharacter* Player, UTeleporterHandler* Handler)
{
	if (IsValid(Handler))
	{
		Handler->ReserveSpot(Player);
	}
}

void UTeleporterHandler::ReserveSpot(ACorvainCharacter* Player)
{
	for (FArrivalSpot& Spot : ArrivalSpots)
	{
		if (!Spot.Occupant.IsValid())
		{
			Spot.Occupant = Player;
			return;
		}
	}
}

void UTeleporterHandler::OnCharacterArrived(ACorvainCharacter* Player, UTeleporterHandler* Handler)
{
	for (FArrivalSpot& Spot : ArrivalSpots)
	{
		// A free spot's Occupant also yields null, so without the null test a null Player would
		// match it.
		if (Player != nullptr && Spot.Occupant.Get() == Player)
		{
			Spot.Occupant.Reset();
			return;
		}
	}
}

ACorvainCharacter* UTeleporterHandler::GetSpotOccupant(int32 Index) const
{
	return ArrivalSpots.IsValidIndex(Index) ? ArrivalSpots[Index].Occupant.Get() : nullptr;
}
