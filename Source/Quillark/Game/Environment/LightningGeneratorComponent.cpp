/*
 * Polls the tower phase on each tick, lays a grid of cells over the map when an active phase
 * begins, and then strikes cells near the player at random intervals. A phase change clears the
 * timer and, if the new phase is active, starts a new grid, which the tick scans row by row into
 * the list of cells. Strikes wait until that scan ends. The one-shot timer only marks the pause
 * between strikes; the tick itself starts the next one.
 */
#include "LightningGeneratorComponent.h"

#include "Camera/PlayerCameraManager.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Quillark.h"
#include "TimerManager.h"
#include "ZRNGameBlueprintLibrary.h"

ULightningGeneratorComponent::ULightningGeneratorComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	// At most fifteen ticks a second; this also paces the scan, so a grid of 30 rows takes about
	// two seconds.
	PrimaryComponentTick.TickInterval = 1.f / 15.f;
	bAutoActivate = true;
}

void ULightningGeneratorComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	const int32 Phase = FindPhase();
	// Handled before the scan, so that the row built below already belongs to the new phase's
	// grid.
	if (Phase != CurrentPhase)
	{
		ChangePhase(Phase);
	}
	if (bBuildingGrid)
	{
		// The first row is scanned even for a grid of no rows.
		BuildLightningRow();
		if (++RowCounter >= NumRows)
		{
			bBuildingGrid = false;
			RoomMeshes.Empty();
		}
	}
	if (CurrentPhase >= MinActivePhase && !bBuildingGrid && Volumes.Num() > 0 && !IsStrikeTimerPending())
	{
		const bool bPhaseTwo = CurrentPhase == 2;
		const float Min = bPhaseTwo ? Phase2MinInterval : Phase1MinInterval;
		const float Max = bPhaseTwo ? Phase2MaxInterval : Phase1MaxInterval;
		// With the default limits a draw of 0.5 gives 10 + 0.5 * 10 = 15 seconds in phase 1 and
		// 7.5 in phase 2. An active phase other than 2 uses the phase 1 limits.
		const float Interval = Min + IntervalStream.FRand() * (Max - Min);
		// The strike opens the interval, so the first falls as soon as the grid is done; the pause
		// runs even if no cell qualified.
		SpawnLightning(Interval);
		GetWorld()->GetTimerManager().SetTimer(StrikeTimer, this, &ThisClass::SpawnTimer, Interval, false);
	}
}

int32 ULightningGeneratorComponent::FindPhase() const
{
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (!UCorvainGameplayStatics::IsGeneratedMap(this) || Biomes == nullptr || Biomes->GetCurrentBiomeState() != EBiomeState::Running)
	{
		return -1;
	}
	return UCorvainGameplayStatics::GetTimelessTowerPhase(this);
}

void ULightningGeneratorComponent::ChangePhase(int32 NewPhase)
{
	// Cleared, not merely forgotten: the old phase's timer would cut the new phase's first
	// interval short.
	ClearStrikeTimer();
	bBuildingGrid = false;
	CurrentPhase = NewPhase;
	if (CurrentPhase >= MinActivePhase)
	{
		StartGrid();
	}
}

void ULightningGeneratorComponent::StartGrid()
{
	Volumes.Reset();
	RowCounter = 0;
	NumRows = 0;
	NumColumns = 0;
	RoomMeshes.Reset();
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	// A cell of no width would never move the scan along: such a grid is refused.
	if (Map == nullptr || !(LightningExtent.X > 1.f) || !(LightningExtent.Y > 1.f))
	{
		if (Map != nullptr)
		{
			UE_LOG(LogQuillark, Warning, TEXT("%s: LightningExtent %s is not above 1 in X and Y; no lightning"), *GetPathName(), *LightningExtent.ToString());
		}
		// No cells and no scan remain, so the tick stays idle until the next phase change, and the
		// warning comes once per change.
		return;
	}
	bBuildingGrid = true;
	const FBox Bounds = Map->GetMapBounds();
	const FVector Centre = Bounds.GetCenter();
	const FVector Half = Bounds.GetExtent();
	const float HalfX = Half.X + MapHorizontalOffset;
	const float HalfY = Half.Y + MapHorizontalOffset;
	FirstCell = FVector2D(Centre.X - HalfX + LightningExtent.X, Centre.Y - HalfY + LightningExtent.Y);
	const FVector2D LastCell(Centre.X + HalfX - LightningExtent.X, Centre.Y + HalfY - LightningExtent.Y);
	BandBottom = Centre.Z - Half.Z + MapBottomOffset + LightningExtent.Z;
	BandTop = Centre.Z + Half.Z + MapTopOffset - LightningExtent.Z;
	// Divided by the half size, as the grid has always been laid out, while the cells sit two
	// half sizes apart: the grid reaches about twice as far as the map in X and Y.
	NumColumns = FMath::Max(FMath::FloorToInt((LastCell.X - FirstCell.X) / LightningExtent.X), 0);
	// Bounds too narrow for a cell would give a negative count, held at 0. First and last cells at
	// -45000 and 45000 with a half size of 5000 give 90000 / 5000 = 18 rows.
	NumRows = FMath::Max(FMath::FloorToInt((LastCell.Y - FirstCell.Y) / LightningExtent.Y), 0);
	if (Map->MapData != nullptr)
	{
		for (const FLevelGenMapRoomInstance& Room : Map->MapData->Rooms)
		{
			// The placed room's collision: its description's triangles under its transform.
			RoomMeshes.Emplace(Room.Collision.Tris, FTransform::Identity);
		}
	}
}

void ULightningGeneratorComponent::BuildLightningRow()
{
	const float MiddleZ = (BandBottom + BandTop) * 0.5f;
	const float HalfZ = (BandTop - BandBottom) * 0.5f;
	for (int32 Column = 0; Column < NumColumns; ++Column)
	{
		const FVector CellCentre(FirstCell.X + 2.f * Column * LightningExtent.X, FirstCell.Y + 2.f * RowCounter * LightningExtent.Y, MiddleZ);
		const FBox Cell(CellCentre - FVector(LightningExtent.X, LightningExtent.Y, HalfZ), CellCentre + FVector(LightningExtent.X, LightningExtent.Y, HalfZ));
		float Floor = BandBottom;
		for (const FCollisionMesh& Room : RoomMeshes)
		{
			if (Room.Intersect(Cell))
			{
				// The top of the whole room counts, even where the cell touches only a low part of
				// it; the highest of the touching rooms wins.
				Floor = FMath::Max(Floor, Room.GetWorldBounds().Max.Z);
			}
		}
		const float Clear = BandTop - Floor;
		// With the band's top at 10000 and the floor raised to 6000, 4000 is clear: at the default
		// height of 1000 the cell is kept, centred at 8000.
		if (Clear >= LightningExtent.Z)
		{
			FLightningVolume& Volume = Volumes.AddDefaulted_GetRef();
			Volume.Center = FVector(CellCentre.X, CellCentre.Y, (BandTop + Floor) * 0.5f);
			Volume.Extent = FVector(LightningExtent.X, LightningExtent.Y, Clear);
		}
	}
}

void ULightningGeneratorComponent::SpawnLightning(float Interval)
{
	APlayerController* Controller = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	if (LightningActorClass.Get() == nullptr || !IsValid(Controller))
	{
		return;
	}
	FVector Player = FVector::ZeroVector;
	FVector Camera = FVector::ZeroVector;
	FVector Forward = FVector::ZeroVector;
	// Without a pawn the direction stays zero and the ahead test below fails for each cell, so
	// nothing strikes.
	if (const APawn* Pawn = Controller->GetPawn(); IsValid(Pawn))
	{
		Player = Pawn->GetRootComponent() != nullptr ? Pawn->GetActorLocation() : FVector::ZeroVector;
		if (Controller->PlayerCameraManager != nullptr)
		{
			Camera = Controller->PlayerCameraManager->GetCameraLocation();
			Forward = Controller->PlayerCameraManager->GetCameraRotation().Vector();
		}
		// Flattened so that looking up or down does not change which cells count as ahead.
		Forward.Z = 0.f;
		Forward = Forward.SizeSquared() > 1e-8f ? Forward.GetUnsafeNormal() : Forward;
	}
	TArray<int32, TInlineAllocator<64>> Qualified;
	for (int32 Index = 0; Index < Volumes.Num(); ++Index)
	{
		const FLightningVolume& Volume = Volumes[Index];
		const float DistanceSquared = FVector2D::DistSquared(FVector2D(Player.X, Player.Y), FVector2D(Volume.Center.X, Volume.Center.Y));
		const FVector Ahead = (FVector(Volume.Center.X, Volume.Center.Y, Player.Z) - Camera).GetSafeNormal();
		// Distances are measured flat from the player, but the direction from the camera; the dot
		// product admits cells up to 90 degrees to either side of the view.
		if (FMath::Abs(Player.Z - Volume.Center.Z) <= Volume.Extent.Z && DistanceSquared >= FMath::Square(MinPlayerDistance)
			&& DistanceSquared <= FMath::Square(MaxPlayerDistance) && (Ahead | Forward) > 0.f)
		{
			Qualified.Add(Index);
		}
	}
	if (Qualified.Num() == 0)
	{
		return;
	}
	// Of five cells a draw of 0.7 gives 3.5, rounded down to entry 3; the cap keeps a product that
	// rounds up to the count inside the array.
	const FLightningVolume& Struck = Volumes[Qualified[FMath::Min(FMath::FloorToInt(CellStream.FRand() * Qualified.Num()), Qualified.Num() - 1)]];
	const FTransform Transform(FVector(Struck.Center.X, Struck.Center.Y, Player.Z));
	AActor* Lightning = UZRNGameBlueprintLibrary::BeginSpawnActorPooled(this, LightningActorClass, Transform, ESpawnActorCollisionHandlingMethod::AlwaysSpawn, nullptr, nullptr);
	if (IsValid(Lightning))
	{
		// Listeners get the actor between the beginning and the finish of its spawn, so they can
		// set it up before it completes.
		OnLightningGenerated.Broadcast(this, Lightning, Struck.Center, Struck.Extent, Interval);
		UZRNGameBlueprintLibrary::FinishSpawnActorPooled(Lightning, Transform);
	}
}

bool ULightningGeneratorComponent::IsStrikeTimerPending() const
{
	const UWorld* World = GetWorld();
	return World != nullptr && World->GetTimerManager().IsTimerActive(StrikeTimer);
}

void ULightningGeneratorComponent::SpawnTimer()
{
	// Strikes nothing itself: the next tick finds no pending timer and starts the next strike.
	StrikeTimer.Invalidate();
}

void ULightningGeneratorComponent::ClearStrikeTimer()
{
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(StrikeTimer);
	}
	StrikeTimer.Invalidate();
}
