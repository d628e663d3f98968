// The wave generator's block: snapped to its grid volume and cell, its state and replacement.
#include "Game/LevelGen/WaveGen/WaveGenBlock.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/LevelGen/WaveGen/GridVolume.h"
#include "Game/LevelGen/WaveGen/WaveGenLog.h"
#include "GameFramework/Actor.h"
#include "UObject/UObjectIterator.h"

namespace WaveGenBlock
{
	// Blocks of World, class defaults and objects being destroyed left out, in object order.
	template <typename FVisit>
	void ForEachBlockIn(const UWorld* World, FVisit&& Visit)
	{
		for (TObjectIterator<UWaveGenBlock> It; It; ++It)
		{
			UWaveGenBlock* Block = *It;
			// One editor process can hold several worlds, such as the edited one and one in play,
			// and the object iterator runs through them all.
			if (Block->GetWorld() == World && !Block->IsBeingDestroyed() && !Block->HasAnyFlags(RF_ClassDefaultObject | RF_BeginDestroyed))
			{
				Visit(*Block);
			}
		}
	}
}

UWaveGenBlock::UWaveGenBlock()
{
	PrimaryComponentTick.bCanEverTick = true;
}

// Compares the variant only, by the same four fields as PaletteEntry::isSameVariant; cell and
// volume play no part. buildSyncPeerList finds its peers with it.
bool UWaveGenBlock::operator==(const UWaveGenBlock& Other) const
{
	return Id == Other.Id && GridMirroringX == Other.GridMirroringX && GridMirroringY == Other.GridMirroringY && GridRotationZ == Other.GridRotationZ;
}

void UWaveGenBlock::BeginPlay()
{
	Super::BeginPlay();
}

// Waits until the block has rested for SettleSeconds, tries once to lock it to a cell, and from
// then on snaps it every tick while it stays locked. A block being dragged is therefore left alone
// until it is let go.
void UWaveGenBlock::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	if (EnclosingGridVolume == nullptr)
	{
		CurrentCell = AGridVolume::InvalidCell;
	}
	SetRelativeScale3D(FVector(1.0, 1.0, 1.0));
	// An Id of -1 also marks the palette's empty block, so a block that kept it would be read from
	// a sample as an empty cell.
	if (Id == -1)
	{
		Id = generateUnusedId();
	}
	const FVector Location = GetComponentLocation();
	if (Location != LastWorldLocation)
	{
		LastWorldLocation = Location;
		TimeSinceLastMove = 0.f;
		bMovedSinceLastLock = true;
	}
	else
	{
		TimeSinceLastMove += DeltaTime;
		if (TimeSinceLastMove >= SettleSeconds)
		{
			// One attempt for each move: a block resting outside every volume does not search the
			// world again on each tick.
			if (bMovedSinceLastLock)
			{
				tryLockToGridVolumeAndCell();
				bMovedSinceLastLock = false;
			}
			// Only the upper bound: a lock always comes from a containing cell, never negative.
			if (EnclosingGridVolume != nullptr)
			{
				// The grid can shrink after the lock. A block in cell X 5 is released when the
				// dimension drops to 4, as cells there run from 0 to 3.
				const FIntVector& Dimensions = EnclosingGridVolume->GridDimensions;
				if (CurrentCell.X >= Dimensions.X || CurrentCell.Y >= Dimensions.Y || CurrentCell.Z >= Dimensions.Z)
				{
					EnclosingGridVolume = nullptr;
					CurrentCell = AGridVolume::InvalidCell;
				}
			}
			if (EnclosingGridVolume != nullptr)
			{
				// Repeated on each settled tick, so a locked block follows its volume when that is
				// moved or its cell size changes.
				snapToGrid();
			}
		}
	}
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

void UWaveGenBlock::tryLockToGridVolumeAndCell()
{
	const FVector Location = GetComponentLocation();
	// The present volume is asked first, so a block in the overlap of two volumes does not jump
	// between them. Otherwise the first volume found to contain it wins, and with none it stays
	// unlocked.
	if (EnclosingGridVolume != nullptr)
	{
		const FIntVector Cell = EnclosingGridVolume->GetContainingCell(Location);
		if (Cell != AGridVolume::InvalidCell)
		{
			CurrentCell = Cell;
			return;
		}
	}
	EnclosingGridVolume = nullptr;
	CurrentCell = AGridVolume::InvalidCell;
	for (TActorIterator<AGridVolume> It(GetWorld()); It; ++It)
	{
		const FIntVector Cell = It->GetContainingCell(Location);
		if (Cell != AGridVolume::InvalidCell)
		{
			EnclosingGridVolume = *It;
			CurrentCell = Cell;
			return;
		}
	}
}

int32 UWaveGenBlock::generateUnusedId() const
{
	TSet<int32> Taken;
	WaveGenBlock::ForEachBlockIn(GetWorld(), [&Taken](const UWaveGenBlock& Block) { Taken.Add(Block.Id); });
	// Takes the smallest free number from 0 up: with 0, 1 and 3 in use the result is 2. This
	// block's own -1 is in the set too but cannot match.
	int32 Candidate = 0;
	while (Taken.Contains(Candidate))
	{
		++Candidate;
	}
	return Candidate;
}

// Needs an enclosing volume and a cell set beforehand, as neither is checked here. The enum's
// number counts quarter turns, so 3 gives 270 degrees. Mirroring is a scale of -1, which a
// transform applies before the rotation, so it acts along the block's own axes.
void UWaveGenBlock::snapToGrid()
{
	const bool bTurns = GridRotationZ != EGridRotation::BlockIsSymmetric;
	const FQuat Turn = bTurns ? FQuat(FVector(0.0, 0.0, 1.0), FMath::DegreesToRadians(90.0 * (double)(uint8)GridRotationZ)) : FQuat::Identity;
	const FVector Mirror(GridMirroringX == EGridMirroring::Mirrored ? -1.0 : 1.0, GridMirroringY == EGridMirroring::Mirrored ? -1.0 : 1.0, 1.0);
	const FTransform Local(Turn, FVector::ZeroVector, Mirror);
	snapToTransform(Local * EnclosingGridVolume->GetCellCenterTrnAbs(CurrentCell));
}

void UWaveGenBlock::snapToTransform(const FTransform& World)
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return;
	}
	// The component's place relative to its actor's root; the actor goes where that puts us here.
	const FTransform Relative = GetComponentTransform().GetRelativeTransform(Owner->GetActorTransform());
	// Solves Relative * Actor = World for the actor. With the component 10 units above the actor's
	// origin and a target height of 150, the actor goes to 140.
	Owner->SetActorTransform(Relative.Inverse() * World);
	// Recorded so that the next tick does not take the snap for a move and restart the settle
	// timer.
	LastWorldLocation = GetComponentLocation();
}

void UWaveGenBlock::setGridVolumeAndCell(AGridVolume* Volume, const FIntVector& Cell)
{
	EnclosingGridVolume = Volume;
	CurrentCell = Cell;
}

// Hands over the place and the owning volume; Id, mirrorings and rotation stay as they are.
void UWaveGenBlock::assignState(const UWaveGenBlock& Other)
{
	OwnerGridVolume = Other.OwnerGridVolume;
	EnclosingGridVolume = Other.EnclosingGridVolume;
	CurrentCell = Other.CurrentCell;
}

void UWaveGenBlock::replaceBlock(AActor* Template, AActor* Target)
{
	UWaveGenBlock* Previous = Target != nullptr ? Target->FindComponentByClass<UWaveGenBlock>() : nullptr;
	if (Template == nullptr || Previous == nullptr || Template->FindComponentByClass<UWaveGenBlock>() == nullptr)
	{
		UE_LOG(LogWaveGen, Warning, TEXT("WaveGen: a block can only be replaced by a block: %s over %s"), *GetNameSafe(Template), *GetNameSafe(Target));
		return;
	}
	AActor* Spawned = GetWorld()->SpawnActorDeferred<AActor>(Template->GetClass(), FTransform::Identity);
	if (Spawned == nullptr)
	{
		return;
	}
	UWaveGenBlock* Next = Spawned->FindComponentByClass<UWaveGenBlock>();
	if (AGridVolume* Owner = Previous->OwnerGridVolume.Get())
	{
		// The owning volume tracks the new actor from here on, so clearing its content removes the
		// replacement as well.
		Owner->replaceSpawnedBlock(Target, Spawned);
	}
	Next->assignState(*Previous);
	Spawned->FinishSpawning(FTransform::Identity);
	Next->snapToTransform(Previous->GetComponentTransform());
	// Destroyed last, because the owner, state and transform above are read from its block
	// component.
	Target->Destroy(false, true);
}

// Uses the list made by C_PrepareTypeSync when there is one, otherwise builds one for this call
// alone. The operation gets a separate array of live actors, which may be empty if the listed
// peers have all gone; it is not called at all when the list itself is empty.
void UWaveGenBlock::syncOp(TFunctionRef<void(AActor* Self, const TArray<AActor*>& Peers)> Operation)
{
	const bool bTemporary = SyncPeers.Num() == 0;
	if (bTemporary)
	{
		buildSyncPeerList();
	}
	TArray<AActor*> Peers;
	for (const TWeakObjectPtr<AActor>& Peer : SyncPeers)
	{
		if (AActor* Live = Peer.Get())
		{
			Peers.Add(Live);
		}
	}
	if (SyncPeers.Num() > 0)
	{
		Operation(GetOwner(), Peers);
	}
	if (bTemporary)
	{
		clearSyncPeerList();
	}
}

void UWaveGenBlock::buildSyncPeerList()
{
	SyncPeers.Reset();
	WaveGenBlock::ForEachBlockIn(GetWorld(), [this](const UWaveGenBlock& Block) {
		if (&Block != this && Block == *this)
		{
			SyncPeers.Add(Block.GetOwner());
		}
	});
	TypeSyncPeers = SyncPeers.Num();
}

void UWaveGenBlock::clearSyncPeerList()
{
	SyncPeers.Reset();
	TypeSyncPeers = 0;
}

void UWaveGenBlock::A_BlockRevert()
{
	// Replaces this block's own actor with one of the first peer's class; B_BlockSync goes the
	// other way and replaces the peers.
	syncOp([this](AActor* Self, const TArray<AActor*>& Peers) {
		if (Peers.Num() > 0)
		{
			replaceBlock(Peers[0], Self);
		}
	});
	clearSyncPeerList();
}

void UWaveGenBlock::B_BlockSync()
{
	syncOp([this](AActor* Self, const TArray<AActor*>& Peers) {
		for (AActor* Peer : Peers)
		{
			replaceBlock(Self, Peer);
		}
	});
	clearSyncPeerList();
}

void UWaveGenBlock::C_PrepareTypeSync()
{
	// Fixes the peers while their variants still match. If this block's Id or orientation is
	// edited afterwards, B_BlockSync still reaches them, since syncOp prefers a filled list over a
	// new search.
	buildSyncPeerList();
}

void UWaveGenBlock::D_CancelTypeSync()
{
	clearSyncPeerList();
}
