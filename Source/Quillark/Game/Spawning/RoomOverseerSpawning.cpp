// The room overseer's spawning.
#include "Game/Spawning/RoomOverseer.h"

#include "Components/CapsuleComponent.h"
#include "CorvainGameplayStatics.h"
#include "EffectContainerBase.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/RoomLockdownControlComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Spawning/EnemyProximitySpawnerBase.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/SpawnerSphereActor.h"
#include "GameFramework/Character.h"
#include "Kismet/KismetMathLibrary.h"
#include "ZRNActor.h"

namespace RoomOverseerSpawningImpl
{
	constexpr int32 MaxPlacementTries = 128;
	// From this try on an overseer that allows it spawns into collision.
	constexpr int32 FirstCollidingTry = 9;
	constexpr float YawPerRandStep = 0.010986663f;
	// Keeps the draw slightly below the summed weights, so that even a random value of 1 is
	// normally used up by the last weight.
	constexpr float DrawMargin = 0.000001f;

	// Both ends are included: for 2 to 4 the span is 3, and 2 plus an index of 0, 1 or 2 gives 2,
	// 3 or 4. A reversed range yields Min.
	int32 RandomInRange(int32 Min, int32 Max)
	{
		const int32 Span = Max - Min + 1;
		return Span <= 0 ? Min : Min + ARoomOverseer::RandomIndexBelow(Span);
	}

	bool IsActorClass(const UClass* Class)
	{
		return Class != nullptr && IsValid(Class) && Class->IsChildOf(AActor::StaticClass());
	}

	// Returns true when something blocks the line, so for a visibility check true means failure.
	bool Trace(const UWorld& World, const FVector& Start, const FVector& End, FHitResult& OutHit)
	{
		return World.LineTraceSingleByChannel(OutHit, Start, End, ECC_Visibility);
	}

	bool IsGroundAdjustedCategory(FName Category)
	{
		const FString Name = Category.ToString();
		return Name.Contains(TEXT("GameplayModifier"), ESearchCase::IgnoreCase) || Name.Contains(TEXT("ShieldTurret"), ESearchCase::IgnoreCase);
	}

	// The players' chance, unless the record brings the enemy's elite flag, identifier and
	// lockdown settings.
	void ApplySpawnInfoToEnemy(AEnemyBase& Enemy, const UObject* WorldContextObject, const FCategoryMaterializerSpawnInfo& SpawnInfo)
	{
		if (!SpawnInfo.bUseMaterializerSpawnInfo)
		{
			if (UKismetMathLibrary::RandomBoolWithWeight(UCorvainGameplayStatics::GetEliteEnemyProbability(WorldContextObject)))
			{
				Enemy.SetElite(true);
			}
			return;
		}
		Enemy.SetElite(SpawnInfo.bElite);
		Enemy.SetEnemyID(static_cast<int32>(SpawnInfo.EnemyID));
		if (SpawnInfo.bMaterializerHasLockdownComponent)
		{
			URoomLockdownControlComponent::AddWithSettings(&Enemy, SpawnInfo.bLockdownComponentIsAutoLockdown,
				SpawnInfo.bLockdownComponentLocksdownWhenPlayerSeen, SpawnInfo.EnabledInBiomes);
		}
	}

	void PlaySpawnEffect(const UObject* WorldContextObject, AEnemyBase& Enemy, const FVector& Location)
	{
		const ARoomOverseer* Overseer = Cast<ARoomOverseer>(WorldContextObject);
		// The lookup uses the enemy's exact class; an effect registered for a parent class is not
		// found for its children.
		const TSubclassOf<AEffectContainerBase>* Effect = IsValid(Overseer) ? Overseer->SpawnEffects.Find(Enemy.GetClass()) : nullptr;
		if (Effect != nullptr && Effect->Get() != nullptr)
		{
			UEffectContainerBlueprintLibrary::SpawnEffectContainerAtTransform(Effect->Get(), FTransform(FQuat::Identity, Location, FVector::OneVector), &Enemy, false);
		}
	}
}

// Returns an index from 0 to N - 1. For N = 4 a random value of 1 would give 4 and is cut to 3. N
// must be at least 1, since 0 yields -1.
int32 ARoomOverseer::RandomIndexBelow(int32 N)
{
	// FRand can be exactly 1, so the top is clamped.
	return FMath::Min(N - 1, static_cast<int32>(FMath::FRand() * N));
}

// Shuffles in place by swapping each place but the last with a random one; lists of none or one
// are left alone.
void ARoomOverseer::ShuffleAreas(TArray<ASpawnerSphereActor*>& Areas)
{
	for (int32 Index = 0; Index + 1 < Areas.Num(); ++Index)
	{
		const int32 Other = RandomIndexBelow(Areas.Num());
		if (Other != Index)
		{
			Areas.Swap(Index, Other);
		}
	}
}

// Draws a category by weight, then one of its entries by weight, and spawns it. Both output
// parameters keep the caller's values when spawning is not possible or no category is valid.
void ARoomOverseer::SpawnRandomCategory(FName& SelectedCategory, TArray<FTransform>& SpawnedPositions, bool bSetUsedCategoryWeightToZero,
	bool bTreatEveryAreaSeparately)
{
	using namespace RoomOverseerSpawningImpl;
	if (!IsCorrectBiome() || GetWorld() == nullptr || !CanSpawnHere())
	{
		return;
	}
	BeginRecordedOperation(FString::Printf(TEXT("SpawnRandomCategory (set used category weight to zero: %s, treat areas as separate: %s)"),
		bSetUsedCategoryWeightToZero ? TEXT("true") : TEXT("false"), bTreatEveryAreaSeparately ? TEXT("true") : TEXT("false")));
	RecordDebugEvent(FRoomSpawnDebugEvent::EKind::Indent);
	float Total = 0.f;
	const TArray<FName> Valid = GetValidCategories(Total);
	if (Valid.Num() > 0)
	{
		SelectedCategory = NAME_None;
		SpawnedPositions.Empty();
		// A running subtraction; rounding can leave it above 0 after the last weight, which then wins.
		float Draw = FMath::FRand() * (Total - DrawMargin);
		for (const FName& Category : Valid)
		{
			const float Weight = GetCategoryWeight(Category);
			if (Weight == 0.f)
			{
				continue;
			}
			SelectedCategory = Category;
			Draw -= Weight;
			if (Draw <= 0.f)
			{
				break;
			}
		}
		RecordDebugEvent(FRoomSpawnDebugEvent::EKind::Line, FString::Printf(TEXT("Selected category: %s"), *SelectedCategory.ToString()));
		// These pointers refer into CategorySpawns and hold only while that array is unchanged,
		// which is the case up to the copy below.
		TArray<const FCategorySpawnInfo*> Entries;
		float EntryTotal = 0.f;
		for (const FCategorySpawnInfo& Entry : CategorySpawns)
		{
			if (Entry.Category == SelectedCategory && IsActorClass(Entry.Actor.Get()))
			{
				Entries.Add(&Entry);
				EntryTotal += Entry.Weight;
			}
		}
		const FCategorySpawnInfo* Picked = nullptr;
		float EntryDraw = FMath::FRand() * (EntryTotal - DrawMargin);
		for (const FCategorySpawnInfo* Entry : Entries)
		{
			if (Entry->Weight <= 0.f)
			{
				continue;
			}
			Picked = Entry;
			EntryDraw -= Entry->Weight;
			if (EntryDraw <= 0.f)
			{
				break;
			}
		}
		// Entries that weigh nothing were passed over, so the pick can be null and must be
		// checked.
		if (Picked != nullptr)
		{
			// Spawning runs game content that may add or remove entries and so move the array. The
			// copy keeps the picked entry usable throughout.
			const FCategorySpawnInfo Copy = *Picked;
			RecordDebugEvent(FRoomSpawnDebugEvent::EKind::Line, FString::Printf(TEXT("Selected spawn: %s (min/max: %d/%d)"),
				*GetNameSafe(Copy.Actor.Get()), Copy.MinAmount, Copy.MaxAmount));
			SpawnCategory(Copy, SpawnedPositions, bSetUsedCategoryWeightToZero, bTreatEveryAreaSeparately);
		}
	}
	RecordDebugEvent(FRoomSpawnDebugEvent::EKind::Unindent);
	EndRecordedOperation();
}

// Spawns one entry across the active areas of its category. The amount is normally a total shared
// by the areas; with bTreatEveryAreaSeparately each area rolls its own, so 2 to 4 enemies with 3
// areas becomes 6 to 12 in all.
void ARoomOverseer::SpawnCategory(FCategorySpawnInfo CategoryToSpawn, TArray<FTransform>& SpawnedPositions, bool bSetUsedCategoryWeightToZero,
	bool bTreatEveryAreaSeparately)
{
	using namespace RoomOverseerSpawningImpl;
	const FCategorySpawnInfo& Entry = CategoryToSpawn;
	UClass* ActorClass = Entry.Actor.Get();
	if (!IsCorrectBiome() || !IsActorClass(ActorClass) || !CanSpawnHere())
	{
		return;
	}
	// A separate list, because an area destroyed while enemies spawn is taken out of
	// ActiveSpawnerAreas at once.
	TArray<ASpawnerSphereActor*> Areas;
	for (ASpawnerSphereActor* Area : ActiveSpawnerAreas)
	{
		if (IsValid(Area) && Area->Category == Entry.Category)
		{
			Areas.Add(Area);
		}
	}
	ShuffleAreas(Areas);
	// A forced spawner that is not among these areas stops the spawn. An empty list must return
	// here as well, since its size divides the total below.
	if ((ForceSpawner != nullptr && !Areas.Contains(ForceSpawner)) || Areas.Num() == 0)
	{
		return;
	}
	// The default object lets PlaceEnemy read the type and capsule size before anything is
	// spawned.
	const AActor* ActorDefault = ActorClass->GetDefaultObject<AActor>();
	const int32 Total = bTreatEveryAreaSeparately ? 0 : RandomInRange(Entry.MinAmount, Entry.MaxAmount);
	const int32 Base = Total / Areas.Num();
	// The remainder goes to the first areas, one each: 7 enemies for 3 areas make 3, 2 and 2. The
	// shuffle above decides which area gets more.
	int32 Extra = Total % Areas.Num();
	for (const ASpawnerSphereActor* Area : Areas)
	{
		int32 Count = Base;
		if (Extra > 0)
		{
			++Count;
			--Extra;
		}
		if (bTreatEveryAreaSeparately)
		{
			Count = RandomInRange(Entry.MinAmount, Entry.MaxAmount);
		}
		RecordDebugEvent(FRoomSpawnDebugEvent::EKind::Line, FString::Printf(TEXT("Spawning (%d) enemies to area (%s)"), Count, *Area->GetName()));
		for (int32 Enemy = 0; Enemy < Count; ++Enemy)
		{
			PlaceEnemy(Entry, *Area, ActorDefault, SpawnedPositions);
		}
	}
	if (bSetUsedCategoryWeightToZero)
	{
		// Takes the category out of later draws until Spawn clears the weights. This happens even
		// if no enemy found a place.
		SetCategoryWeight(Entry.Category, 0.f);
	}
}

// Looks for a free spot for one enemy inside the area's circle and spawns it there, with a new
// random spot for each try. If all tries fail, the enemy is skipped and the group stays smaller
// than planned.
void ARoomOverseer::PlaceEnemy(const FCategorySpawnInfo& Entry, const ASpawnerSphereActor& Area, const AActor* ActorDefault,
	TArray<FTransform>& SpawnedPositions)
{
	using namespace RoomOverseerSpawningImpl;
	const UWorld& World = *GetWorld();
	const FVector Centre = Area.GetAreaLocation();
	const float Radius = Area.GetAreaRadius();
	const bool bGround = Area.VisibilityCheckType == ESpawnerVisibilityCheckType::GroundEnemy;
	// Ground enemies are checked from the top of the sphere, others from its centre, so low
	// obstacles between centre and spot need not rule out a ground spot.
	const FVector TraceStart = bGround ? Centre + FVector(0.f, 0.f, Radius) : Centre;
	const ACharacter* CharacterDefault = Cast<ACharacter>(ActorDefault);
	const bool bAdjustToGround = bGround && IsValid(CharacterDefault) && CharacterDefault->GetCapsuleComponent() != nullptr;
	const bool bSinkIntoGround = bGround && !bAdjustToGround && IsGroundAdjustedCategory(Entry.Category) && IsValid(Cast<AZRNActor>(ActorDefault));
	int32 RaycastFails = 0;
	int32 SpawnFails = 0;
	for (int32 Try = 0; Try < MaxPlacementTries; ++Try)
	{
		float X = 0.f;
		float Y = 0.f;
		// Draws points in a square until one falls inside the unit circle, which spreads them
		// evenly over the disc. (0.9, 0.9) gives 1.62 and is drawn again; (0.6, 0.5) gives 0.61
		// and is used.
		do
		{
			X = 2.f * FMath::FRand() - 1.f;
			Y = 2.f * FMath::FRand() - 1.f;
		} while (X * X + Y * Y > 1.f);
		FVector Location(Centre.X + X * Radius, Centre.Y + Y * Radius, Centre.Z);
		const FRotator Rotation(0.f, FMath::Rand() * YawPerRandStep, 0.f);
		FHitResult Hit;
		// A hit means geometry lies between the area and the spot, which may be behind a wall, so
		// the try is given up before anything is spawned.
		if (Trace(World, TraceStart, Location, Hit))
		{
			++RaycastFails;
			if (&Area == ForceSpawner)
			{
				ForceSpawnerPruneReason = TEXT("Visibility check failed.");
			}
			continue;
		}
		if (bAdjustToGround)
		{
			const UCapsuleComponent* Capsule = CharacterDefault->GetCapsuleComponent();
			const float HalfHeight = Capsule->GetUnscaledCapsuleHalfHeight() * Capsule->GetRelativeScale3D().Z;
			if (Trace(World, Location, Location - FVector(0.f, 0.f, HalfHeight), Hit))
			{
				// Stands the capsule on the floor. With a half height of 88 and the floor 30 below
				// the spot, the centre moves up by 58. If no floor lies within the half height,
				// the spot keeps its height.
				Location = Hit.Location + FVector(0.f, 0.f, HalfHeight);
			}
		}
		else if (bSinkIntoGround && Trace(World, Location + FVector(0.f, 0.f, 300.f), Location - FVector(0.f, 0.f, 1000.f), Hit))
		{
			Location = Hit.Location - FVector(0.f, 0.f, 7.f);
		}
		AActor* Spawned = nullptr;
		// Dummy spawns go through the same search and fill SpawnedPositions and SpawnCount, but
		// create no actor and notify nobody.
		if (!bDummySpawns)
		{
			FActorSpawnParameters Parameters;
			Parameters.Owner = this;
			Parameters.OverrideLevel = GetLevel();
			// Early tries insist on a free spot; later ones accept a collision if the overseer
			// allows it, so that a crowded area still gets its enemy.
			Parameters.SpawnCollisionHandlingOverride = bSpawnEvenIfColliding && Try >= FirstCollidingTry
				? ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn
				: ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButDontSpawnIfColliding;
			Spawned = SpawnRoomActor_Internal(this, Entry.Actor.Get(), Location, Rotation, Parameters, Entry.MaterializerSpawnInfo);
			if (Spawned == nullptr)
			{
				++SpawnFails;
				continue;
			}
		}
		// Records the requested place; the collision handling may have moved the actor a little
		// away from it.
		SpawnedPositions.Add(FTransform(Rotation, Location, FVector::OneVector));
		if (!bDummySpawns)
		{
			ActorSpawned(Spawned);
			OnCategoryActorSpawned.Broadcast(this, Entry.Category, Spawned);
		}
		++SpawnCount;
		return;
	}
	RecordDebugEvent(FRoomSpawnDebugEvent::EKind::Line,
		FString::Printf(TEXT("Failed to spawn enemy; all tries were inside level geometry (%d raycast fails, %d spawn fails)!"), RaycastFails, SpawnFails));
}

// Spawns outside the area search, with a single try. Only an overseer that forbids colliding
// spawns can make it refuse an occupied spot; any other context object always spawns.
AActor* ARoomOverseer::SpawnRoomActor(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, FVector SpawnLocation,
	FRotator SpawnRotation, FCategoryMaterializerSpawnInfo SpawnMaterializerInfo)
{
	const ARoomOverseer* Overseer = Cast<ARoomOverseer>(WorldContextObject);
	FActorSpawnParameters Parameters;
	Parameters.SpawnCollisionHandlingOverride = Overseer != nullptr && !Overseer->bSpawnEvenIfColliding
		? ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButDontSpawnIfColliding
		: ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
	return SpawnRoomActor_Internal(WorldContextObject, ActorClass.Get(), SpawnLocation, SpawnRotation, Parameters, SpawnMaterializerInfo);
}

// The shared path for room actors: creates the actor unfinished, applies its settings, finishes it
// and reports it to the master overseer. Null tells PlaceEnemy to try another spot.
AActor* ARoomOverseer::SpawnRoomActor_Internal(const UObject* WorldContextObject, UClass* ActorClass, const FVector& Location,
	const FRotator& Rotation, const FActorSpawnParameters& SpawnParameters, const FCategoryMaterializerSpawnInfo& MaterializerSpawnInfo)
{
	using namespace RoomOverseerSpawningImpl;
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	// Room actors exist on the authority only; a client's copies come from it.
	if (World == nullptr || !IsActorClass(ActorClass) || World->IsNetMode(NM_Client))
	{
		return nullptr;
	}
	FActorSpawnParameters Parameters = SpawnParameters;
	// Construction is held back so that the elite flag, identifier and materializer record are set
	// before the actor's construction script and BeginPlay run.
	Parameters.bDeferConstruction = true;
	if (ActorClass->IsChildOf(AEnemyBase::StaticClass()))
	{
		// Replaces the level the caller asked for. Enemies live in the persistent level, so
		// unloading the room's level does not take them along.
		Parameters.OverrideLevel = World->PersistentLevel;
	}
	const FTransform Transform(Rotation, Location, FVector::OneVector);
	AActor* Actor = World->SpawnActor<AActor>(ActorClass, Transform, Parameters);
	if (Actor == nullptr || Actor->IsPendingKillPending())
	{
		return Actor;
	}
	if (AEnemyBase* Enemy = Cast<AEnemyBase>(Actor))
	{
		ApplySpawnInfoToEnemy(*Enemy, WorldContextObject, MaterializerSpawnInfo);
		PlaySpawnEffect(WorldContextObject, *Enemy, Location);
	}
	// Called through the interface's Execute function, which also reaches classes that implement
	// it in Blueprint. Actors other than enemies get the record this way, too.
	if (Actor->GetClass()->ImplementsInterface(UMaterializerInterface::StaticClass()))
	{
		IMaterializerInterface::Execute_SetupMaterializerSpawnInfo(Actor, MaterializerSpawnInfo);
	}
	Actor->FinishSpawning(Transform);
	// Finishing can destroy the actor, through the engine's collision handling or its own
	// BeginPlay, so it is checked again before it is counted.
	if (!IsValid(Actor))
	{
		return nullptr;
	}
	// Counted for the room it stands in, else for the overseer's that spawned it.
	int32 Room = GetActorRoomIndex(Actor, -1);
	const ARoomOverseer* Overseer = Cast<ARoomOverseer>(WorldContextObject);
	if (Room == -1 && IsValid(Overseer))
	{
		Room = Overseer->GetRoomIndex();
	}
	UMasterOverseer::AddActorSpawnedByRoom(WorldContextObject, Room, Actor);
	return Actor;
}

// Starts the room over for the debug window. Enemies and proximity spawners are destroyed in the
// whole world, not just in this room.
void ARoomOverseer::Respawn()
{
	UWorld* World = GetWorld();
	if (!IsCorrectBiome() || World == nullptr)
	{
		return;
	}
	// Collected first: destroying takes actors out of the lists being walked.
	TArray<AActor*> Doomed;
	for (TActorIterator<AEnemyBase> It(World); It; ++It)
	{
		Doomed.Add(*It);
	}
	for (TActorIterator<AEnemyProximitySpawnerBase> It(World); It; ++It)
	{
		Doomed.Add(*It);
	}
	for (AActor* Actor : Doomed)
	{
		Actor->Destroy();
	}
	// Has to come before Spawn, which would otherwise find PlayerActivation on record and skip
	// HandleSpawning.
	ResetHasSpawnStatus();
	Spawn(true, ERoomActivationEventType::PlayerActivation);
}

void ARoomOverseer::ResetHasSpawnStatus()
{
	if (TArray<ERoomActivationEventType>* Events = GetRoomHandledActivationEvents())
	{
		Events->Remove(ERoomActivationEventType::PlayerActivation);
	}
}

void ARoomOverseer::PermanentlyEmptySpawnAreas()
{
	ActiveSpawnerAreas.Empty();
	// Clearing the list alone would last only until the next Spawn; the flag makes
	// CollectSpawnerAreas return without collecting.
	bSpawnAreasEmptiedPermanently = true;
}
