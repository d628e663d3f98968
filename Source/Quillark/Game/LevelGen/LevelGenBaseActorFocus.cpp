// The level-generation actor's streaming focus objects: the registry, each player's streaming
// box and the counts the boxes hold on the rooms of the spatial grid's cells.
#include "Game/LevelGen/LevelGenBaseActor.h"

#include "Camera/PlayerCameraManager.h"
#include "Engine/World.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "SpatialGrid.h"

namespace
{
	// Marks the entries CreatePlayerFocus makes; lookups go by bPlayerObject and the owner, not by
	// this text.
	const FName PlayerFocusDescription(TEXT("LevelGenBaseActor player tracking"));
	const FName FocusCountReason(TEXT("ALevelGenBaseActor streaming focus"));
	// A player farther than this (500 units, squared) from the box's anchor snaps it back.
	constexpr float ReanchorDistanceSquared = 250000.f;
	// Share of the remaining gap closed per second of frame time. A frame of 0.015 s closes 2
	// percent of it, and from 0.75 s on the clamp at the point of use closes it whole.
	constexpr float BiasedBoxBlendPerSecond = 1.3333334f;
	// Applies in each mode other than Normal, to all box measures alike: a streaming distance of
	// 10000 becomes 3000.
	constexpr float ReducedModeScale = 0.3f;

	// A null actor or one without a root component yields the world origin, so callers get a
	// usable position but can't tell that case apart.
	FVector RootLocation(const AActor* Actor)
	{
		const USceneComponent* Root = Actor != nullptr ? Actor->GetRootComponent() : nullptr;
		return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	}

	// The rotation the player looks with: the character's camera, else the camera manager's.
	FQuat ViewRotation(const APawn* Pawn)
	{
		// The pawn must not be null, as the fallback below dereferences it. A pawn with neither a
		// player character's camera nor a camera manager yields the identity rotation, which looks
		// along +X.
		if (const APlayerCharacter* Character = Cast<APlayerCharacter>(Pawn))
		{
			FVector Location;
			FRotator Rotation;
			Character->GetCameraTransform(Location, Rotation);
			return Rotation.Quaternion();
		}
		const APlayerController* Controller = Cast<APlayerController>(Pawn->GetController());
		const USceneComponent* Root = Controller != nullptr && Controller->PlayerCameraManager != nullptr ? Controller->PlayerCameraManager->GetRootComponent() : nullptr;
		return Root != nullptr ? Root->GetComponentQuat() : FQuat::Identity;
	}
}

// Registers without a box of its own; the actor's location only seeds the entry's centre. The
// returned object is the handle for later updates and for deregistering, and it is null, with no
// entry made, when there is no grid.
USpatialGridObject* ALevelGenBaseActor::RegisterStreamingFocusObject(AActor* Actor, FName Description)
{
	if (SpatialGrid == nullptr)
	{
		return nullptr;
	}
	// The delegate is how a change of cells becomes room counts. Bound through CreateUObject, it
	// holds this actor weakly and does not keep it alive.
	FSpatialGridCellsChanged OnChanged = FSpatialGridCellsChanged::CreateUObject(this, &ALevelGenBaseActor::OnStreamFocusSpatialCellChanged);
	return AddFocusEntry(SpatialGrid->RegisterGridObject(Actor, MoveTemp(OnChanged)), Description, RootLocation(Actor));
}

// Dimensions is the full size, not the half size: (400, 400, 200) around the origin gives a box
// from (-200, -200, -100) to (200, 200, 100).
USpatialGridObject* ALevelGenBaseActor::RegisterStreamingFocusObject(AActor* Actor, FName Description, FVector Position, FVector Dimensions)
{
	if (SpatialGrid == nullptr)
	{
		return nullptr;
	}
	FSpatialGridCellsChanged OnChanged = FSpatialGridCellsChanged::CreateUObject(this, &ALevelGenBaseActor::OnStreamFocusSpatialCellChanged);
	const FVector Half = Dimensions * 0.5f;
	return AddFocusEntry(SpatialGrid->RegisterGridObject(Actor, MoveTemp(OnChanged), Position - Half, Position + Half), Description, Position);
}

// The radius spans a cube, not a sphere: 500 gives a box with sides of 1000 around the actor's
// root.
USpatialGridObject* ALevelGenBaseActor::RegisterStreamingFocusObject(AActor* Actor, FName Description, float Radius)
{
	if (SpatialGrid == nullptr)
	{
		return nullptr;
	}
	FSpatialGridCellsChanged OnChanged = FSpatialGridCellsChanged::CreateUObject(this, &ALevelGenBaseActor::OnStreamFocusSpatialCellChanged);
	const FVector Centre = RootLocation(Actor);
	return AddFocusEntry(SpatialGrid->RegisterGridObject(Actor, MoveTemp(OnChanged), Centre - FVector(Radius), Centre + FVector(Radius)), Description, Centre);
}

// Appends at the end, which CreatePlayerFocus relies on when it takes Last(). Growing the array
// can move it, so pointers from FindPlayerFocus must not be kept across this call. An entry with a
// null grid object is dropped by the next UpdateStreamerPosition.
USpatialGridObject* ALevelGenBaseActor::AddFocusEntry(USpatialGridObject* GridObject, FName Description, const FVector& Position)
{
	FLevelGenFocusObject& Entry = AllStreamingFocusObjects.AddDefaulted_GetRef();
	Entry.GridObject = GridObject;
	Entry.CurrentCentre = Position;
	Entry.LastPlayerPos = Position;
	Entry.Description = Description;
	return GridObject;
}

void ALevelGenBaseActor::UpdateStreamingFocusObject(USpatialGridObject* GridObject)
{
	if (SpatialGrid != nullptr)
	{
		SpatialGrid->UpdateGridObject(GridObject);
	}
}

void ALevelGenBaseActor::UpdateStreamingFocusObject(USpatialGridObject* GridObject, FVector Position, FVector Dimensions)
{
	if (SpatialGrid != nullptr)
	{
		SpatialGrid->UpdateGridObject(GridObject, Position - Dimensions * 0.5f, Position + Dimensions * 0.5f);
	}
}

// Reads the owner's location anew on each call, so a moving actor has to call this again for its
// box to follow.
void ALevelGenBaseActor::UpdateStreamingFocusObject(USpatialGridObject* GridObject, float Radius)
{
	if (SpatialGrid != nullptr && GridObject != nullptr)
	{
		const FVector Centre = RootLocation(GridObject->GetOwnerActor());
		SpatialGrid->UpdateGridObject(GridObject, Centre - FVector(Radius), Centre + FVector(Radius));
	}
}

// The parameter is a copy of the pointer, so it stays usable even when the caller read it from the
// very entry removed here. Without a grid the entry stays in the list.
void ALevelGenBaseActor::DeregisterStreamingFocusObject(USpatialGridObject* GridObject)
{
	if (GridObject == nullptr || SpatialGrid == nullptr)
	{
		return;
	}
	SpatialGrid->DeregisterGridObject(GridObject);
	RemoveFocusEntry(GridObject);
}

void ALevelGenBaseActor::RemoveFocusEntry(const USpatialGridObject* GridObject)
{
	const int32 Index = AllStreamingFocusObjects.IndexOfByPredicate([GridObject](const FLevelGenFocusObject& Entry) { return Entry.GridObject == GridObject; });
	if (Index != INDEX_NONE)
	{
		AllStreamingFocusObjects.RemoveAt(Index);
	}
}

// Matches by the identity of the owning player state, and only among entries flagged as player
// objects; a null player state matches nothing. The result points into the array and is void once
// an entry is added or removed.
const FLevelGenFocusObject* ALevelGenBaseActor::FindPlayerFocus(const APlayerState* PlayerState) const
{
	return AllStreamingFocusObjects.FindByPredicate([PlayerState](const FLevelGenFocusObject& Entry) {
		return Entry.bPlayerObject && Entry.GridObject != nullptr && PlayerState != nullptr && Entry.GridObject->GetOwnerActor() == PlayerState;
	});
}

FLevelGenFocusObject* ALevelGenBaseActor::FindPlayerFocusEntry(const APlayerState* PlayerState)
{
	// The cast is sound because this method is not const, so the entry found is one it may change.
	return const_cast<FLevelGenFocusObject*>(FindPlayerFocus(PlayerState));
}

// Only records the wish: the mode takes effect in UpdateStreamerPositionInternal, either now or at
// the next regular update. A player without a focus is ignored, and the request is not remembered
// for a later one.
void ALevelGenBaseActor::SetStreamingMode(APlayerState* PlayerState, EStreamerFocusMode Mode, bool bImmediateUpdate)
{
	FLevelGenFocusObject* Entry = FindPlayerFocusEntry(PlayerState);
	if (Entry == nullptr)
	{
		return;
	}
	Entry->NextMode = Mode;
	if (bImmediateUpdate)
	{
		// With zero seconds the biased box does not glide, yet the new scale, a reset and a
		// re-anchoring still apply at once.
		UpdateStreamerPositionInternal(PlayerState, *Entry, 0.f);
	}
}

// Reports the mode asked for, which can be ahead of the one in force. A processed Reset reads as
// Normal, and so does a player without a focus.
EStreamerFocusMode ALevelGenBaseActor::GetStreamingMode(const APlayerState* PlayerState) const
{
	const FLevelGenFocusObject* Entry = FindPlayerFocus(PlayerState);
	return Entry != nullptr ? Entry->NextMode : EStreamerFocusMode::Normal;
}

void ALevelGenBaseActor::CreatePlayerFocus(APlayerState* PlayerState)
{
	if (SpatialGrid == nullptr)
	{
		return;
	}
	// A player without a pawn starts at the world origin, until an update finds a pawn.
	const FVector Location = RootLocation(PlayerState->GetPawn());
	FSpatialGridCellsChanged OnChanged = FSpatialGridCellsChanged::CreateUObject(this, &ALevelGenBaseActor::OnStreamFocusSpatialCellChanged);
	// A starting box 200 units wide, replaced by one sized from the console variables at the first
	// full position update.
	USpatialGridObject* GridObject = SpatialGrid->RegisterGridObject(PlayerState, MoveTemp(OnChanged), Location - FVector(100.f), Location + FVector(100.f));
	AddFocusEntry(GridObject, PlayerFocusDescription, Location);
	FLevelGenFocusObject& Entry = AllStreamingFocusObjects.Last();
	// Reset asks the position update to drop the starting centre for the pawn's place; the update
	// then turns it into Normal, so the box runs at full size.
	Entry.NextMode = EStreamerFocusMode::Reset;
	Entry.bPlayerObject = true;
}

void ALevelGenBaseActor::OnPlayerLoggedOut(APlayerState* PlayerState)
{
	// Once a shutdown has begun, a leaving player no longer changes the focus list.
	if (ShutdownState != 0)
	{
		return;
	}
	if (const FLevelGenFocusObject* Entry = FindPlayerFocus(PlayerState))
	{
		DeregisterStreamingFocusObject(Entry->GridObject);
	}
}

void ALevelGenBaseActor::DeregisterPlayerFocuses()
{
	for (int32 Index = AllStreamingFocusObjects.Num() - 1; Index >= 0; --Index)
	{
		if (AllStreamingFocusObjects[Index].bPlayerObject && SpatialGrid != nullptr)
		{
			SpatialGrid->DeregisterGridObject(AllStreamingFocusObjects[Index].GridObject);
		}
	}
	AllStreamingFocusObjects.Empty();
}

// Drops dead entries before moving the rest, so the second loop works on live owners. Only player
// focuses are moved here; any other focus moves when UpdateStreamingFocusObject is called for it.
void ALevelGenBaseActor::UpdateStreamerPosition(float DeltaSeconds)
{
	// A focus whose owner is gone (an actor that never deregistered) gives its rooms back.
	for (int32 Index = AllStreamingFocusObjects.Num() - 1; Index >= 0; --Index)
	{
		USpatialGridObject* GridObject = AllStreamingFocusObjects[Index].GridObject;
		if (GridObject == nullptr || !IsValid(GridObject->GetOwnerActor()))
		{
			if (SpatialGrid != nullptr)
			{
				SpatialGrid->DeregisterGridObject(GridObject);
			}
			// Walking from the end means that the entries shifted down by the removal have already
			// been visited.
			AllStreamingFocusObjects.RemoveAt(Index);
		}
	}
	// Nothing reached from this loop may add or remove focus entries, because Entry refers into
	// the array. The cell-change callback keeps to this: it touches only room counts.
	for (FLevelGenFocusObject& Entry : AllStreamingFocusObjects)
	{
		APlayerState* PlayerState = Entry.bPlayerObject && Entry.GridObject != nullptr ? Cast<APlayerState>(Entry.GridObject->GetOwnerActor()) : nullptr;
		if (PlayerState != nullptr)
		{
			UpdateStreamerPositionInternal(PlayerState, Entry, DeltaSeconds);
		}
	}
	LogPlayerRooms();
}

// Works out one player's box in four steps: read the measures, apply a pending mode, re-anchor
// after a large move, then shape the box by the chosen method. The measures are read anew on each
// call, so a changed console variable counts from the next update and the mode's scale never
// compounds.
void ALevelGenBaseActor::UpdateStreamerPositionInternal(APlayerState* PlayerState, FLevelGenFocusObject& Entry, float DeltaSeconds)
{
	using namespace LevelRuntimeConsoleVariables;
	float Distance = (float)CVarStreamingDistance.GetValueOnGameThread();
	const float ForwardPercent = (float)CVarStreamingPlayerForwardPercent.GetValueOnGameThread();
	// Splits the distance around the player, with Back negative: 8000 at 75 percent gives Forward
	// 6000 and Back -2000, which together span the full 8000.
	float Forward = Distance * ForwardPercent / 100.f;
	float Back = -Distance * (1.f - ForwardPercent / 100.f);
	// Side reaches out both ways, so it is half the width: 8000 at 50 percent gives 4000 to the
	// left and 4000 to the right.
	float Side = Distance * (float)CVarStreamingPlayerWidthPercent.GetValueOnGameThread() / 100.f;
	float HalfHeight = (float)CVarStreamingHeight.GetValueOnGameThread() * 0.5f;
	const APawn* Pawn = PlayerState->GetPawn();
	// Without a pawn the box stays where it was and keeps its rooms, and a pending mode waits for
	// a later update.
	if (Pawn == nullptr || Pawn->IsActorBeingDestroyed() || SpatialGrid == nullptr)
	{
		return;
	}
	const FVector Position = RootLocation(Pawn);
	if (Entry.CurrMode != Entry.NextMode)
	{
		// Reset is a one-time request, not a lasting state: it recentres the box and is replaced
		// by Normal before CurrMode is set, so the reduced scale does not apply to it.
		if (Entry.NextMode == EStreamerFocusMode::Reset)
		{
			Entry.CurrentCentre = Position;
			Entry.LastPlayerPos = Entry.CurrentCentre;
			Entry.NextMode = EStreamerFocusMode::Normal;
		}
		Entry.CurrMode = Entry.NextMode;
	}
	const float Scale = Entry.CurrMode != EStreamerFocusMode::Normal ? ReducedModeScale : 1.f;
	Distance *= Scale;
	Forward *= Scale;
	Back *= Scale;
	Side *= Scale;
	HalfHeight *= Scale;
	// Measured from the last anchor, not from the previous frame, so slow walking adds up as well.
	// 400 units give 160000 and leave the centre alone; 600 give 360000 and snap it.
	if (FVector::DistSquared(Entry.LastPlayerPos, Position) > ReanchorDistanceSquared)
	{
		Entry.CurrentCentre = Position;
		Entry.LastPlayerPos = Position;
	}
	const FQuat View = ViewRotation(Pawn);
	FVector Min;
	FVector Max;
	switch (static_cast<EStreamingPlayerRadiusMethod>(CVarStreamingPlayerRadiusMethod.GetValueOnGameThread()))
	{
	case EStreamingPlayerRadiusMethod::BiasedBox:
	{
		// X and Y take half the distance on each side, so 8000 gives a box 8000 wide. FocusExtents
		// is a member that the default case reads as it stands, so changes here can reach that
		// method too.
		FocusExtents = FVector(Distance * 0.5f, Distance * 0.5f, HalfHeight);
		// The box leads the view by a quarter of the forward reach: a Forward of 6000 puts the
		// target 1500 units ahead. Pitch counts too, so looking down lowers the target.
		const FVector Target = Position + View.GetForwardVector() * (Forward * 0.25f);
		// Clamped, so that a long frame lands on the target instead of overshooting it.
		Entry.CurrentCentre += (Target - Entry.CurrentCentre) * FMath::Clamp(DeltaSeconds * BiasedBoxBlendPerSecond, 0.f, 1.f);
		Min = Entry.CurrentCentre - FocusExtents;
		Max = Entry.CurrentCentre + FocusExtents;
		break;
	}
	case EStreamingPlayerRadiusMethod::FrustumMapped:
	{
		const FVector Ahead = View.GetForwardVector();
		const FVector Right = View.GetRightVector();
		// Offsets from the player, not world positions. Back is already negative, so adding it
		// puts the last two corners behind the player.
		const FVector Corners[] = {Ahead * Forward - Right * Side, Ahead * Forward + Right * Side, Ahead * Back - Right * Side, Ahead * Back + Right * Side};
		FVector Low = Corners[0];
		FVector High = Corners[0];
		for (const FVector& Corner : Corners)
		{
			Low = Low.ComponentMin(Corner);
			High = High.ComponentMax(Corner);
		}
		// An axis-aligned box around the turned rectangle, with the height kept apart from the
		// view's pitch. With Forward 6000, Back -2000 and Side 4000, yaw 0 gives X from -2000 to
		// 6000 and Y from -4000 to 4000; at yaw 90 the two ranges swap.
		Min = FVector(Position.X + Low.X, Position.Y + Low.Y, Position.Z - HalfHeight);
		Max = FVector(Position.X + High.X, Position.Y + High.Y, Position.Z + HalfHeight);
		break;
	}
	default:
		Min = Position - FocusExtents;
		Max = Position + FocusExtents;
		break;
	}
	// No room is touched directly here: the grid reports changed cells to
	// OnStreamFocusSpatialCellChanged, which moves the counts.
	SpatialGrid->UpdateGridObject(Entry.GridObject, Min, Max);
}

// Turns a focus's change of cells into holds on rooms. The object already carries its new box,
// which is why the old one arrives as parameters.
void ALevelGenBaseActor::OnStreamFocusSpatialCellChanged(USpatialGridObject* ThisObject, const TArray<FIntVector>& OldCells, const TArray<FIntVector>& NewCells,
	float InvZFilterFidelity, const FVector& OldAABBMin, const FVector& OldAABBMax)
{
	// The cast cuts toward zero: with a factor of 0.01, a height of 250 becomes 2 and -50 becomes
	// 0. ChangeCellRoomCounts compares these bands with SpatialGrid->Quantise, so both must round
	// alike.
	const auto Quantise = [InvZFilterFidelity](float Z) { return static_cast<int32>(Z * InvZFilterFidelity); };
	// Entered first: a room in both lists never drops to nothing in between.
	ChangeCellRoomCounts(ThisObject, NewCells, Quantise(ThisObject->GetAABBMin().Z), Quantise(ThisObject->GetAABBMax().Z), true);
	// The old height range picks the same rooms that the earlier add picked; with the new range,
	// rooms that are now too high or too low would keep their counts.
	ChangeCellRoomCounts(ThisObject, OldCells, Quantise(OldAABBMin.Z), Quantise(OldAABBMax.Z), false);
}

// Counts per cell, not per room: a room lying in three of the cells gets three counts and gives
// them back cell by cell. That keeps it held as long as the focus still covers one of its cells.
void ALevelGenBaseActor::ChangeCellRoomCounts(const USpatialGridObject* Focus, const TArray<FIntVector>& Cells, int32 LowZ, int32 HighZ, bool bAdd)
{
	if (SpatialGrid == nullptr)
	{
		return;
	}
	for (const FIntVector& Cell : Cells)
	{
		const TArray<USpatialGridObject*>* Objects = SpatialGrid->GetObjectsInCell(Cell);
		if (Objects == nullptr)
		{
			continue;
		}
		for (const USpatialGridObject* Object : *Objects)
		{
			ALevelGenRoomStreamingActor* Room = Cast<ALevelGenRoomStreamingActor>(Object->GetOwnerActor());
			// Skips what is not a room, since focus objects live in the same grid, and rooms
			// outside the height bands. The ends are inclusive: for a focus in bands 2 to 5, a
			// room in 5 to 8 counts and one in 6 to 8 does not.
			if (!IsValid(Room) || SpatialGrid->Quantise(Object->GetAABBMax().Z) < LowZ || HighZ < SpatialGrid->Quantise(Object->GetAABBMin().Z))
			{
				continue;
			}
			if (bAdd)
			{
				// The grid object is the requester, so each focus has its own tally and can't give
				// back what another one holds.
				AddRoomCounts(Room, Focus, true, FocusCountReason);
			}
			else
			{
				ReleaseRoomCounts(Room, Focus, true, FocusCountReason);
			}
		}
	}
}
