/*
 * Prepares a forest generation up to the point where the actor's tick takes over. Run mends the
 * tunables, gathers the tree definitions and subscribes to biome and landscape events; Prepare
 * gets through once both the map and the landscape answer are in. It derives the nested room, near
 * and far areas, then Start clears the former generation, resolves references into elements and
 * kinds, seeds the random stream and picks the first step. Elements refer to definitions and kinds
 * by index, so those arrays must not be reordered while the lists are in use.
 */
#include "Game/Environment/TreeGenerator.h"

#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Environment/MapLandscapeComponent.h"
#include "Game/Environment/TreeGeneratorComponent.h"
#include "Game/Environment/TreeGeneratorLog.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "HAL/IConsoleManager.h"
#include "Misc/ScopeLock.h"
#include "UObject/Package.h"
#include "ZRNRuntimeLandscape.h"

DEFINE_LOG_CATEGORY(TreeGenerator);

namespace TreeGeneratorSetUp
{
	// Either of these two tags keeps a room out of RoomArea in Prepare.
	const FName IgnoreTag(TEXT("TreeGeneratorIgnore"));
	const FName IgnoreBoundsTag(TEXT("TreeGeneratorIgnoreBounds"));
	const FName DesertAttribute(TEXT("Desert"));
	const FName GateRoomType(TEXT("Gate"));
	constexpr float QuadTreeMinSize = 100.f;
	constexpr float SmallExtent = 0.0001f;

	// Warns once per asset and property while a Run mends its ranges.
	class FRangeMender
	{
	public:
		explicit FRangeMender(const UObject& InOwner) : Owner(InOwner) {}

		// Catches NaN and both infinities; a finite value passes unchanged, even a negative one.
		void Finite(const UObject* Asset, const TCHAR* Property, float& Value, float Fallback)
		{
			if (!FMath::IsFinite(Value))
			{
				Value = Fallback;
				Warn(Asset, Property);
			}
		}

		// A maximum below its minimum is raised to it.
		void Ordered(const UObject* Asset, const TCHAR* Property, float Min, float& Max)
		{
			if (Max < Min)
			{
				Max = Min;
				Warn(Asset, Property);
			}
		}

		// Finiteness comes first because a comparison with NaN is false and Ordered would let it
		// through. With a fallback of 1, a minimum of NaN and a maximum of 0.5 become 1 and 0.5,
		// and then 1 and 1.
		void Range(const UObject* Asset, const TCHAR* Property, float& Min, float& Max, float Fallback)
		{
			Finite(Asset, Property, Min, Fallback);
			Finite(Asset, Property, Max, Fallback);
			Ordered(Asset, Property, Min, Max);
		}

		// The axes are mended one by one but share one property name, so a vector pair with
		// several bad axes is logged once.
		void Range(const UObject* Asset, const TCHAR* Property, FVector& Min, FVector& Max)
		{
			Range(Asset, Property, Min.X, Max.X, 0.f);
			Range(Asset, Property, Min.Y, Max.Y, 0.f);
			Range(Asset, Property, Min.Z, Max.Z, 0.f);
		}

	private:
		void Warn(const UObject* Asset, const TCHAR* Property)
		{
			// A null asset stands for the generator itself, whose path then goes into the key.
			const FString Key = FString::Printf(TEXT("%s.%s"), Asset != nullptr ? *Asset->GetPathName() : *Owner.GetPathName(), Property);
			if (!Warned.Contains(Key))
			{
				Warned.Add(Key);
				UE_LOG(TreeGenerator, Warning, TEXT("%s is not a finite range; clamped"), *Key);
			}
		}

		// Held by reference, so the mender must not outlive its owner; SanitiseRanges keeps it on
		// the stack.
		const UObject& Owner;
		TSet<FString> Warned;
	};

	// Half the box's horizontal diagonal.
	float HalfDiagonal(const FBox& Box)
	{
		const float X = Box.Max.X - Box.Min.X;
		const float Y = Box.Max.Y - Box.Min.Y;
		return FMath::Sqrt((X * X + Y * Y) * 0.25f);
	}
}


ATreeGenerator::ATreeGenerator()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	bCanBeDamaged = false;
	PrimaryActorTick.bCanEverTick = true;
	// Ticking stays off until Start has filled the state that the steps work on.
	PrimaryActorTick.bStartWithTickEnabled = false;
}

// Only subscribes and prepares data; the generation itself begins in Start, reached through the
// event handlers. The unique bindings keep a second call from doubling the handlers.
void ATreeGenerator::Run(bool IsMapCompletionLockedForUs)
{
	// Counts as complete at once, so whoever polls IsComplete is not kept waiting for a forest
	// that will not grow.
	if (RunMode == ETreeGeneratorRunMode::DontRun)
	{
		FScopeLock ScopeLock(&Lock);
		Step = ETreeGenerationStep::Complete;
		return;
	}
	if (RunMode == ETreeGeneratorRunMode::Synchronous)
	{
		if (IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("TreeGenerator.TreesPerFrame")))
		{
			// Set at console priority, which a later set from code at its lower priority cannot
			// override.
			Variable->Set(TEXT("1000000"), ECVF_SetByConsole);
		}
	}
	// Step is left as it was here, unlike in the DontRun case.
	if (!UCorvainGameplayStatics::IsGeneratedMap(this))
	{
		return;
	}
	GetComponents(GeneratorComponents);
	// Must precede GatherRuntimeDefinitions, which copies the entries of TreeDefinitions; copies
	// taken earlier would keep the unmended values.
	SanitiseRanges();
	GatherRuntimeDefinitions();
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (Biomes != nullptr)
	{
		Biome = Biomes->GetCurrentBiome();
		Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &ThisClass::HandleBiomeStateChanged);
	}
	UMapLandscapeComponent* Landscape = UMapLandscapeComponent::Get(this);
	if (IsValid(Landscape))
	{
		// 1 means the landscape is still awaited, 2 that nothing is left to wait for. Prepare goes
		// on only at 2, so a map without a landscape component starts at 2.
		LandscapeWait = 1;
		Landscape->OnLandscapeReady.AddUniqueDynamic(this, &ThisClass::HandleLandscapeReady);
	}
	else
	{
		LandscapeWait = 2;
	}
}

void ATreeGenerator::SanitiseRanges()
{
	TreeGeneratorSetUp::FRangeMender Mender(*this);
	Mender.Range(nullptr, TEXT("TreeMinOffset"), TreeMinOffset, TreeMaxOffset);
	Mender.Range(nullptr, TEXT("MinClusterRadius"), MinClusterRadius, MaxClusterRadius, 0.f);
	// The list holds pointers to the member arrays, so the mending changes the members themselves.
	for (TArray<FTreeDefinitionReference>* List : {&NearElements, &NearRandomElements, &FarElements})
	{
		for (FTreeDefinitionReference& Reference : *List)
		{
			// The warning names the asset if there is one, else the mesh, else, when both are
			// null, the generator.
			const UObject* Named = Reference.Asset != nullptr ? static_cast<const UObject*>(Reference.Asset) : Reference.Mesh;
			Mender.Finite(Named, TEXT("Weight"), Reference.Weight, 0.f);
			Mender.Range(Named, TEXT("MinScale"), Reference.MinScale, Reference.MaxScale, 1.f);
			Mender.Range(Named, TEXT("MinOffset"), Reference.MinOffset, Reference.MaxOffset);
		}
	}
	auto MendDefinition = [&Mender](const UObject* Named, FTreeDefinition& Definition) {
		Mender.Finite(Named, TEXT("TrunkRadius"), Definition.TrunkRadius, 0.f);
		Mender.Finite(Named, TEXT("TrunkHeight"), Definition.TrunkHeight, 0.f);
		Mender.Finite(Named, TEXT("CanopyRadius"), Definition.CanopyRadius, 0.f);
		Mender.Finite(Named, TEXT("LandscapeNormalAngle"), Definition.LandscapeNormalAngle, 0.f);
	};
	for (FTreeDefinition& Definition : TreeDefinitions)
	{
		MendDefinition(Definition.Mesh, Definition);
	}
	for (TArray<FTreeDefinitionReference>* List : {&NearElements, &NearRandomElements, &FarElements})
	{
		for (FTreeDefinitionReference& Reference : *List)
		{
			if (Reference.Asset != nullptr)
			{
				// Writes into the referenced asset itself, so its other users see the mended
				// values too. An asset named by several references is already mended on the later
				// visits.
				MendDefinition(Reference.Asset, Reference.Asset->Definition);
			}
		}
	}
}

// Builds the one array that DefinitionIndex points into: first the distinct assets named by the
// lists, then the inline definitions wrapped in assets of their own. Both kinds can then be looked
// up alike.
void ATreeGenerator::GatherRuntimeDefinitions()
{
	FScopeLock ScopeLock(&Lock);
	RuntimeDefinitions.Reset();
	for (const TArray<FTreeDefinitionReference>* List : {&NearElements, &NearRandomElements, &FarElements})
	{
		for (const FTreeDefinitionReference& Reference : *List)
		{
			if (IsValid(Reference.Asset))
			{
				RuntimeDefinitions.AddUnique(Reference.Asset);
			}
		}
	}
	for (const FTreeDefinition& Definition : TreeDefinitions)
	{
		// An inline definition gives way to an earlier entry with the same mesh, so an asset's
		// settings win over inline ones. Definitions without a mesh are not compared and are all
		// added.
		const bool bKnownMesh = Definition.Mesh != nullptr && RuntimeDefinitions.ContainsByPredicate([&Definition](const UTreeDefinitionAsset* Asset) {
			return Asset->Definition.Mesh == Definition.Mesh;
		});
		if (bKnownMesh)
		{
			continue;
		}
		// RuntimeDefinitions is a UPROPERTY, which keeps these new objects from being garbage
		// collected.
		UTreeDefinitionAsset* Asset = NewObject<UTreeDefinitionAsset>(this);
		Asset->Definition = Definition;
		RuntimeDefinitions.Add(Asset);
	}
}

bool ATreeGenerator::IsComplete() const
{
	FScopeLock ScopeLock(&Lock);
	return Step == ETreeGenerationStep::Complete;
}

EBiome ATreeGenerator::GetTreegenBiome() const
{
	return Biome;
}

int32 ATreeGenerator::GetNumPlacedTrees() const
{
	FScopeLock ScopeLock(&Lock);
	return PlacedTrees.Num();
}

// Returns a copy made under the lock, so the caller can read it while the generation goes on.
TArray<FTreeGeneratorPlacedTree> ATreeGenerator::GetPlacedTrees() const
{
	FScopeLock ScopeLock(&Lock);
	return PlacedTrees;
}

void ATreeGenerator::HandleBiomeStateChanged(EBiome InBiome, EBiomeState NewBiomeState)
{
	switch (NewBiomeState)
	{
	case EBiomeState::Shutdown:
		// The shutdown of another biome, or one that comes before any biome is known, leaves the
		// generator alone.
		if (Biome != EBiome::NoBiome && Biome == InBiome)
		{
			Destroy();
		}
		break;
	case EBiomeState::Booting:
		Biome = InBiome;
		break;
	case EBiomeState::Running:
		Biome = InBiome;
		// The map is taken only once the biome runs; until then Prepare turns back. A further
		// Running event starts the generation over, since Start resets everything.
		RadudMapIngame = UBiomeManager::GetCurrentBiomeMap(this);
		Prepare();
		break;
	default:
		break;
	}
}

void ATreeGenerator::HandleLandscapeReady(UMapLandscapeComponent* MapLandscapeComp)
{
	if (MapLandscapeComp != nullptr)
	{
		// A one-shot binding: a later landscape event does not restart the forest through this
		// handler.
		MapLandscapeComp->OnLandscapeReady.RemoveDynamic(this, &ThisClass::HandleLandscapeReady);
	}
	LandscapeWait = 2;
	MapLandscapeComponent = MapLandscapeComp;
	RuntimeLandscape = MapLandscapeComp != nullptr ? MapLandscapeComp->GetRuntimeLandscape() : nullptr;
	Prepare();
}

// Called from both handlers, in either order. If the biome runs first, the map is set but
// LandscapeWait is still 1, so this call returns and the one from HandleLandscapeReady goes
// through.
void ATreeGenerator::Prepare()
{
	FScopeLock ScopeLock(&Lock);
	if (RadudMapIngame == nullptr || LandscapeWait != 2)
	{
		return;
	}
	RoomArea = FBox(ForceInit);
	if (const ULevelGenMap* Map = RadudMapIngame->MapData)
	{
		for (const FLevelGenMapRoomInstance& Room : Map->Rooms)
		{
			if (Room.Collision.AABB.IsValid && !Room.GenerationTags.Contains(TreeGeneratorSetUp::IgnoreTag) && !Room.GenerationTags.Contains(TreeGeneratorSetUp::IgnoreBoundsTag))
			{
				RoomArea += Room.Collision.AABB;
			}
		}
	}
	// Reached when there is no map data or no room qualified; the bounds of the whole map then
	// serve.
	if (!RoomArea.IsValid)
	{
		RoomArea = RadudMapIngame->GetMapBounds();
	}
	// Emptied before the check, so that nothing from an earlier preparation remains when there is
	// no landscape component.
	WallTriangles.Reset();
	Limiters.Reset();
	if (IsValid(MapLandscapeComponent))
	{
		MapLandscapeComponent->GetWallTriangles(WallTriangles);
		Limiters = MapLandscapeComponent->GetTreeGenerationLimiters();
	}
	// Z stays 0, so the near and far areas grow sideways only and keep the height range of the
	// rooms.
	const FVector Near(NearAdditiveExtent.X, NearAdditiveExtent.Y, 0.f);
	NearArea = FBox(RoomArea.Min - Near, RoomArea.Max + Near);
	NearCentre = NearArea.GetCenter();
	NearSize = NearArea.Max - NearArea.Min;
	const FVector Far(FarExtent.X, FarExtent.Y, 0.f);
	FarArea = FBox(NearArea.Min - Far, NearArea.Max + Far);
	// Half the narrower side of the far ring, so a cluster's diameter can fit its width: an extent
	// of 50000 by 30000 gives 15000.
	MaxClusterRadiusLimit = FMath::Min(0.5f * FarExtent.Y, 0.5f * FarExtent.X);
	Start();
}

// Takes the lock again while Prepare holds it, which works because the lock is recursive. The
// order matters: the reset empties Kinds, the lists are resolved next, and only then can
// CreateKinds give their elements new kind indices.
void ATreeGenerator::Start()
{
	FScopeLock ScopeLock(&Lock);
	ResetGeneration();
	ResolveList(NearElements, NearList);
	ResolveList(NearRandomElements, NearRandomList);
	ResolveList(FarElements, FarList);
	CreateKinds(NearList);
	CreateKinds(NearRandomList);
	CreateKinds(FarList);
	QuadTree = FTreeGeneratorQuadTree({FVector2D(FarArea.Min.X, FarArea.Min.Y), FVector2D(FarArea.Max.X, FarArea.Max.Y)}, TreeGeneratorSetUp::QuadTreeMinSize);
	PlacedTrees.Reset();
	PlacedShapes.Reset();
	// With the default counts this reserves 1000 + 0 + 128 entries; negative counts are taken as
	// 0.
	PlacedTrees.Reserve(FMath::Max(MinFarElementCount, 0) + FMath::Max(MinNearRandomTreeCount, 0) + 128);
	const ACorvainGameState* GameState = GetWorld() != nullptr ? GetWorld()->GetGameState<ACorvainGameState>() : nullptr;
	// A non-zero RandomSeed wins over the level seed; without a game state the seed is 0.
	Stream.Initialize(RandomSeed != 0 ? RandomSeed : (GameState != nullptr ? GameState->GetLevelGenerationSeed() : 0));
	// Must be set before BuildDesertBoxes, which builds nothing outside desert mode.
	bDesertMode = Biome == EBiome::CrimsonDesert;
	BuildDesertBoxes();
	// The near rows start at the near area's lower corner.
	RowCursor = NearArea.Min.X;
	RowY = NearArea.Min.Y;
	// The swapped order begins with the near-random pass, the usual one with the near rows. Either
	// way an empty first list is passed over, and the other pass's own step is chosen without a
	// look at its list.
	if (bSwapGenerationOrder)
	{
		Step = NearRandomList.Num() > 0 ? ETreeGenerationStep::NearRandomBegin : ETreeGenerationStep::NearPass;
	}
	else
	{
		Step = NearList.IsEmpty() ? ETreeGenerationStep::NearRandomBegin : ETreeGenerationStep::NearPass;
	}
	SetActorTickEnabled(true);
}

void ATreeGenerator::ResetGeneration()
{
	for (UInstancedStaticMeshComponent* Component : HierarchicalInstancedMeshComponents)
	{
		// Components destroyed elsewhere are skipped, but the array is emptied all the same.
		if (IsValid(Component))
		{
			Component->DestroyComponent();
			// Out of the way of its successor, which takes the same name.
			Component->Rename(nullptr, GetTransientPackage());
		}
	}
	HierarchicalInstancedMeshComponents.Reset();
	DestroySpawnedActors();
	Kinds.Reset();
	NearRandomStartCount = -1;
	FarStartCount = -1;
	LastCreatedIndex = -1;
	WallCursor = 0;
	Failures = 0;
	bComponentsFinished = false;
	RowStepSum = 0.f;
	RowStepCount = 0;
	LastRowStep = 0.f;
	ClusterCount = 0;
	ClusterTreesLeft = 0;
	for (int32& Count : PlacedByPass)
	{
		Count = 0;
	}
	FramesSinceStart = 0;
	FramesToComplete = 0;
}

void ATreeGenerator::DestroySpawnedActors()
{
	for (AActor* Actor : SpawnedActors)
	{
		if (IsValid(Actor))
		{
			Actor->Destroy();
		}
	}
	SpawnedActors.Reset();
}

// Turns references into elements that hold an index into RuntimeDefinitions. Two references to one
// definition stay two elements, each with its own copy of the weight, scale and offset settings.
void ATreeGenerator::ResolveList(const TArray<FTreeDefinitionReference>& References, TArray<FTreeGeneratorElement>& OutList) const
{
	OutList.Reset();
	for (const FTreeDefinitionReference& Reference : References)
	{
		// Written as a negation so that NaN is dropped along with zero and negative weights.
		if (!(Reference.Weight > 0.f))
		{
			continue;
		}
		const int32 Index = RuntimeDefinitions.IndexOfByPredicate([&Reference](const UTreeDefinitionAsset* Asset) {
			// An asset is matched by identity, a bare mesh by the first definition that uses it. A
			// reference with neither matches nothing and is dropped.
			return Reference.Asset != nullptr ? Asset == Reference.Asset : (Reference.Mesh != nullptr && Asset->Definition.Mesh == Reference.Mesh);
		});
		if (Index != INDEX_NONE)
		{
			FTreeGeneratorElement& Element = OutList.AddDefaulted_GetRef();
			Element.DefinitionIndex = Index;
			Element.Reference = Reference;
		}
	}
}

void ATreeGenerator::CreateKinds(TArray<FTreeGeneratorElement>& List)
{
	for (FTreeGeneratorElement& Element : List)
	{
		const UTreeDefinitionAsset& Asset = *RuntimeDefinitions[Element.DefinitionIndex];
		// The mesh takes precedence when a definition has both a mesh and an actor class. With
		// neither, KindIndex keeps its default.
		if (Asset.Definition.Mesh != nullptr)
		{
			Element.KindIndex = FindOrCreateMeshKind(Asset);
		}
		else if (Asset.Definition.ActorClass != nullptr)
		{
			Element.KindIndex = FindOrCreateActorKind(Asset);
		}
	}
}

// Keeps one component and one kind per mesh. Definitions that share a mesh therefore share the
// collision setting and sizes of the one that came first.
int32 ATreeGenerator::FindOrCreateMeshKind(const UTreeDefinitionAsset& Asset)
{
	const FTreeDefinition& Definition = Asset.Definition;
	const int32 Existing = HierarchicalInstancedMeshComponents.IndexOfByPredicate([&Definition](const UInstancedStaticMeshComponent* Component) {
		return Component->GetStaticMesh() == Definition.Mesh;
	});
	if (Existing != INDEX_NONE)
	{
		// Component and kind indices can differ because actor kinds have no component: after one
		// actor kind, the first mesh has component 0 but kind 1.
		return Kinds.IndexOfByPredicate([Existing](const FTreeGeneratorKind& Kind) { return Kind.ComponentIndex == Existing; });
	}
	const FString Name = FString::Printf(TEXT("HierarchicalInstancedMeshComp%d"), HierarchicalInstancedMeshComponents.Num() + 1);
	UHierarchicalInstancedStaticMeshComponent* Component = NewObject<UHierarchicalInstancedStaticMeshComponent>(this, *Name);
	Component->SetMobility(EComponentMobility::Static);
	Component->SetupAttachment(RootComponent);
	Component->SetStaticMesh(Definition.Mesh);
	// The generator builds the trees itself after adding a batch of instances.
	Component->bAutoRebuildTreeOnInstanceChanges = false;
	Component->SetCanEverAffectNavigation(false);
	Component->SetCollisionProfileName(Definition.bCollision ? TEXT("BlockAllDynamic") : TEXT("NoCollision"));
	Component->bAffectDistanceFieldLighting = Definition.bMeshAffectDistanceFieldLighting;
	Component->RegisterComponent();
	AddInstanceComponent(Component);
	// Listeners get a registered component that already has its mesh but is not yet in
	// HierarchicalInstancedMeshComponents.
	InstancedMeshComponentCreated.Broadcast(Component);
	const int32 ComponentIndex = HierarchicalInstancedMeshComponents.Add(Component);
	return AddKind(ComponentIndex, RuntimeDefinitions.IndexOfByKey(&Asset), Definition.Mesh->GetBoundingBox());
}

// Keeps one kind per actor class, marked by a ComponentIndex of INDEX_NONE. Its box comes from
// ActorExtent when that is set, else from the static meshes on the class's default object.
int32 ATreeGenerator::FindOrCreateActorKind(const UTreeDefinitionAsset& Asset)
{
	const FTreeDefinition& Definition = Asset.Definition;
	const int32 Existing = Kinds.IndexOfByPredicate([this, &Definition](const FTreeGeneratorKind& Kind) {
		const FTreeDefinition& Other = RuntimeDefinitions[Kind.DefinitionIndex]->Definition;
		return Kind.ComponentIndex == INDEX_NONE && Other.ActorClass == Definition.ActorClass;
	});
	if (Existing != INDEX_NONE)
	{
		return Existing;
	}
	FBox Box(ForceInit);
	if (Definition.ActorExtent.GetAbsMax() > TreeGeneratorSetUp::SmallExtent)
	{
		Box = FBox(-Definition.ActorExtent, Definition.ActorExtent);
	}
	else if (const AActor* Default = Definition.ActorClass->GetDefaultObject<AActor>())
	{
		for (const UActorComponent* Component : Default->GetComponents())
		{
			const UStaticMeshComponent* Mesh = Cast<UStaticMeshComponent>(Component);
			if (Mesh != nullptr && Mesh->GetStaticMesh() != nullptr)
			{
				// Adding to an empty box makes it valid, so a class without static meshes leaves
				// it invalid for the check below.
				Box += Mesh->GetStaticMesh()->GetBoundingBox().TransformBy(Mesh->GetRelativeTransform());
			}
		}
	}
	if (!Box.IsValid || Box.GetExtent().GetAbsMax() <= TreeGeneratorSetUp::SmallExtent)
	{
		// A cube of 200 units a side keeps the radii and height derived in AddKind from being
		// zero.
		Box = FBox(FVector(-100.f), FVector(100.f));
	}
	const int32 Kind = AddKind(INDEX_NONE, RuntimeDefinitions.IndexOfByKey(&Asset), Box);
	// Actor trees stand about their own origin.
	Kinds[Kind].Origin = FVector::ZeroVector;
	return Kind;
}

// Derives the sizes of a kind, with the bounds filling in what the definition leaves at 0. The
// returned index is the new last entry, so kinds must only be appended during a generation.
int32 ATreeGenerator::AddKind(int32 ComponentIndex, int32 DefinitionIndex, const FBox& Bounds)
{
	const FTreeDefinition& Definition = RuntimeDefinitions[DefinitionIndex]->Definition;
	FTreeGeneratorKind& Kind = Kinds.AddDefaulted_GetRef();
	Kind.ComponentIndex = ComponentIndex;
	Kind.DefinitionIndex = DefinitionIndex;
	Kind.Origin = Bounds.GetCenter();
	Kind.Height = Bounds.Max.Z - Bounds.Min.Z;
	const float Diagonal = TreeGeneratorSetUp::HalfDiagonal(Bounds);
	Kind.TrunkRadius = Definition.TrunkRadius > 0.f ? Definition.TrunkRadius : Diagonal;
	// 0 follows the trunk; a negative radius means no canopy.
	Kind.CanopyRadius = Definition.CanopyRadius != 0.f ? Definition.CanopyRadius : Kind.TrunkRadius;
	// With bounds 1000 high and no TrunkHeight, a canopy radius of 300 gives a trunk of 500, while
	// a canopy radius of -1 gives a trunk of the full 1000.
	Kind.TrunkHeight = Kind.CanopyRadius > 0.f ? (Definition.TrunkHeight > 0.f ? Definition.TrunkHeight : Kind.Height * 0.5f) : Kind.Height;
	return Kinds.Num() - 1;
}

// Collects a box for each room with the desert attribute, gate rooms excepted. Outside desert
// mode, or without map data, the list stays empty.
void ATreeGenerator::BuildDesertBoxes()
{
	DesertBoxes.Reset();
	const ULevelGenMap* Map = bDesertMode && RadudMapIngame != nullptr ? RadudMapIngame->MapData : nullptr;
	if (Map == nullptr)
	{
		return;
	}
	// Runs by index because the attribute lookup takes the room's place in the map rather than the
	// room.
	for (int32 Index = 0; Index < Map->Rooms.Num(); ++Index)
	{
		const FLevelGenMapRoomInstance& Room = Map->Rooms[Index];
		const bool bGate = Room.Room != nullptr && Room.Room->Attributes != nullptr && Room.Room->Attributes->RoomType == TreeGeneratorSetUp::GateRoomType;
		if (bGate || !Room.Collision.AABB.IsValid || !UCorvainHelperLibrary::HasRoomAttributeByIndex(this, Index, TreeGeneratorSetUp::DesertAttribute))
		{
			continue;
		}
		const FQuat Rotation = Room.Transform.GetRotation();
		FOrientedBox& Box = DesertBoxes.AddDefaulted_GetRef();
		const FVector Extent = Room.Collision.AABB.GetExtent();
		Box.Center = Room.Collision.AABB.GetCenter();
		Box.AxisX = Rotation.GetAxisX();
		Box.AxisY = Rotation.GetAxisY();
		Box.AxisZ = Rotation.GetAxisZ();
		Box.ExtentX = Extent.X;
		Box.ExtentY = Extent.Y;
		// Stretches the box up and down about its centre: a half height of 400 becomes 1000.
		Box.ExtentZ = Extent.Z * 2.5f;
	}
}

void ATreeGenerator::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Spawned trees are actors of their own and would outlive the generator, whereas its mesh
	// components go with it.
	DestroySpawnedActors();
	if (UBiomeManager* Biomes = UBiomeManager::Get(this))
	{
		Biomes->OnBiomeStateChanged.RemoveDynamic(this, &ThisClass::HandleBiomeStateChanged);
	}
	Super::EndPlay(EndPlayReason);
}
