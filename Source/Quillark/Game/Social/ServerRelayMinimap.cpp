// The minimap state the host sends a remote player: the rooms its map shows and the icons its
// painter detached from their objects, both kept until this machine's painter can take them.
#include "Game/Social/ServerRelay.h"

#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Engine/World.h"
#include "UI/Map/MinimapIcon.h"
#include "UI/Map/MinimapObject.h"
#include "UI/Map/MinimapPainter.h"

// Queues the indices whose entry is valid now and was not in the old array, then tries to spawn
// them. If the old array held two valid entries and the new one holds three, only index 2 is
// queued. An entry that was already valid is left alone, even if its contents changed.
void AServerRelay::OnRep_DetachedMinimapIcons(const TArray<FDetachedMinimapIconSettings>& OldDetachedMinimapIcons)
{
	// Entries past the limit are ignored however long the array is; SpawnPendingDetachedIcons
	// applies the same bound again.
	const int32 Count = FMath::Min(DetachedMinimapIcons.Num(), MaxDetachedMinimapIcons);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		const bool bWasValid = OldDetachedMinimapIcons.IsValidIndex(Index) && OldDetachedMinimapIcons[Index].bValid;
		if (DetachedMinimapIcons[Index].bValid && !bWasValid)
		{
			PendingDetachedIconIndices.AddUnique(Index);
		}
	}
	// Runs even when this update queued nothing, so indices left waiting for a painter by an
	// earlier update get another try.
	SpawnPendingDetachedIcons();
}

namespace
{
	bool IsFiniteVector(const FVector& V)
	{
		return FMath::IsFinite(V.X) && FMath::IsFinite(V.Y) && FMath::IsFinite(V.Z);
	}

	// Why the host's record of a detached icon cannot be shown here, or null.
	const TCHAR* DetachedIconFault(const FDetachedMinimapIconSettings& Entry)
	{
		// Compared as a number, since an enum value that came over the network need not be one of
		// the named ones.
		if (static_cast<uint8>(Entry.ObjectType) >= static_cast<uint8>(EMinimapObjectType::_COUNT_))
		{
			return TEXT("its object type is outside the table");
		}
		if (!Entry.DetachedIconGuid.IsValid())
		{
			return TEXT("its GUID is not valid");
		}
		const FQuat Rotation = Entry.Transform.GetRotation();
		if (!IsFiniteVector(Entry.Transform.GetTranslation()) || !IsFiniteVector(Entry.Transform.GetScale3D()) || !FMath::IsFinite(Rotation.X) || !FMath::IsFinite(Rotation.Y) || !FMath::IsFinite(Rotation.Z) || !FMath::IsFinite(Rotation.W))
		{
			return TEXT("its transform is not finite");
		}
		return nullptr;
	}
}

// Without a valid painter the queue is kept for a later call. With one, the whole queue is worked
// through and emptied, so an entry that is refused or fails to spawn is not tried again unless it
// is queued anew.
void AServerRelay::SpawnPendingDetachedIcons()
{
	AMinimapPainter* Painter = AMinimapPainter::GetMinimapPainter(this);
	if (PendingDetachedIconIndices.IsEmpty() || !IsValid(Painter))
	{
		return;
	}
	TArray<AMinimapIcon*> Icons;
	Painter->GetIcons(Icons);
	// GUIDs that already have an icon. Each spawned icon adds its own, so two entries with the
	// same GUID give one icon.
	TSet<FGuid> Known;
	for (const AMinimapIcon* Icon : Icons)
	{
		const FGuid Guid = Icon->GetShownGuid();
		if (Guid.IsValid())
		{
			Known.Add(Guid);
		}
	}
	for (const int32 Index : PendingDetachedIconIndices)
	{
		// The array can have shrunk since the index was queued, so a queued index is no proof that
		// its entry still exists.
		if (Index < 0 || Index >= FMath::Min(DetachedMinimapIcons.Num(), MaxDetachedMinimapIcons))
		{
			continue;
		}
		const FDetachedMinimapIconSettings& Entry = DetachedMinimapIcons[Index];
		if (!Entry.bValid || Known.Contains(Entry.DetachedIconGuid))
		{
			continue;
		}
		if (const TCHAR* Fault = DetachedIconFault(Entry))
		{
			WarnOfRefusedCall(RefusedDetachedIconWarning, TEXT("DetachedMinimapIcons entry"), Fault);
			continue;
		}
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		Params.Owner = Painter;
		if (AMinimapIcon* Icon = GetWorld()->SpawnActor<AMinimapIcon>(AMinimapIcon::StaticClass(), Entry.Transform, Params))
		{
			Icon->InitializeDetached(Entry);
			Known.Add(Entry.DetachedIconGuid);
		}
	}
	PendingDetachedIconIndices.Empty();
}

// A list that arrives while there is a painter goes straight to it and drops any older kept list.
// Otherwise the list is kept for BiomeStateChanged, replacing the previous one rather than adding
// to it.
void AServerRelay::ClientShowMapRooms_Implementation(const TArray<int32>& Rooms)
{
	if (AMinimapPainter* Painter = AMinimapPainter::GetMinimapPainter(this); IsValid(Painter))
	{
		PendingMapRooms.Empty();
		Painter->SetPendingRevealedRooms(Rooms);
		return;
	}
	PendingMapRooms = Rooms;
}

// Makes two passes over the icons: first those already detached under this GUID, then those still
// attached to an object that carries it. At most one icon is changed.
void AServerRelay::ClientMapIconDetached_Implementation(FGuid IconGuid)
{
	const AMinimapPainter* Painter = AMinimapPainter::GetMinimapPainter(this);
	// The GUID comes from a peer: the zero GUID names no icon (unassigned objects carry it).
	if (!IsValid(Painter) || !IconGuid.IsValid())
	{
		return;
	}
	TArray<AMinimapIcon*> Icons;
	Painter->GetIcons(Icons);
	for (AMinimapIcon* Icon : Icons)
	{
		// Released here already (lingering for a claim): its linger ends and it stays.
		if (Icon->DetachedIconGuid.IsValid() && Icon->DetachedIconGuid == IconGuid)
		{
			Icon->ExpireLinger();
			return;
		}
	}
	for (AMinimapIcon* Icon : Icons)
	{
		if (IsValid(Icon->MinimapObject) && Icon->MinimapObject->IconGuid == IconGuid)
		{
			Icon->DetachFromMinimapObject();
			return;
		}
	}
}

// Running hands over what arrived before the painter was ready; if there is still no painter, both
// lists stay pending. Shutdown drops them together with the entries, so no queued index outlives
// the array it points into.
void AServerRelay::BiomeStateChanged(EBiome Biome, EBiomeState BiomeState)
{
	if (Biome == EBiome::NoBiome)
	{
		return;
	}
	if (BiomeState == EBiomeState::Running)
	{
		AMinimapPainter* Painter = AMinimapPainter::GetMinimapPainter(this);
		if (!PendingMapRooms.IsEmpty() && IsValid(Painter))
		{
			Painter->SetPendingRevealedRooms(PendingMapRooms);
			PendingMapRooms.Empty();
		}
		SpawnPendingDetachedIcons();
	}
	else if (BiomeState == EBiomeState::Shutdown)
	{
		PendingMapRooms.Empty();
		DetachedMinimapIcons.Empty();
		PendingDetachedIconIndices.Empty();
	}
}
