/*
 * A state machine, stepped on the game thread by the tick, hands the owner's mesh components one
 * at a time to a worker task and applies what the worker decided. Both sides share Removals,
 * Updates and the hide and move flags without a lock: the worker writes them while its task runs,
 * and the game thread reads them only once the task is complete and clears them before the next
 * dispatch. While a task runs, the game thread reaches the worker through the go flag with its
 * event and through the cancel flag.
 */
#include "Game/Environment/ReverseTreeGeneratorComponent.h"

#include "Collision/CollisionMesh.h"
#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "CorvainGameplayStatics.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Environment/MapLandscapeComponent.h"
#include "Game/Environment/TreeGenerator.h"
#include "HAL/Event.h"
#include "HAL/PlatformProcess.h"
#include "Math/RotationMatrix.h"
#include "ZRNRuntimeLandscape.h"

namespace ReverseTreeRules
{
	// A component with this component tag is left out by Gather, so it is neither hidden, judged
	// nor changed.
	const FName IgnoreTag(TEXT("ReverseTreeGeneratorIgnore"));

	// The processing states.
	constexpr int32 StateIdle = 0;
	// GetProcessingState hands these numbers out, so renumbering changes what its callers see. No
	// state has the value 1.
	constexpr int32 StateGather = 2;
	constexpr int32 StateNextComponent = 3;
	constexpr int32 StateProcessing = 4;
	constexpr int32 StateDone = 5;
}


UReverseTreeGeneratorComponent::UReverseTreeGeneratorComponent()
{
	// Ticking starts switched off and comes with activation, which bAutoActivate brings about;
	// Finish undoes both.
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	bAutoActivate = true;
}

void UReverseTreeGeneratorComponent::BeginPlay()
{
	Super::BeginPlay();
	ResetProcessing();
}

void UReverseTreeGeneratorComponent::PoolBeginPlay()
{
	ResetProcessing();
}

// Drops the cached world references along with the progress, so the next tick looks them up
// afresh.
void UReverseTreeGeneratorComponent::ResetProcessing()
{
	ProcessingState = ReverseTreeRules::StateIdle;
	ComponentIndex = -1;
	Cursor = -1;
	TreeGenerator = nullptr;
	RuntimeLandscape = nullptr;
	MapLandscape = nullptr;
}

void UReverseTreeGeneratorComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	FindReferences();
	// Asked again on every tick, so a worker already started is held before its next instance if
	// the world stops being ready.
	if (!IsWorldReady())
	{
		SetGo(false);
		return;
	}
	SetGo(true);
	// Steps run on within one tick until one leaves the state unchanged: idle, gather, next
	// component and the dispatch happen together, then the wait for the task ends the loop. A
	// later tick applies the results and dispatches the next component.
	while (RunState())
	{
	}
}

void UReverseTreeGeneratorComponent::FindReferences()
{
	if (RuntimeLandscape == nullptr)
	{
		RuntimeLandscape = AZRNRuntimeLandscape::TryGetInstance(this);
	}
	if (TreeGenerator == nullptr && GetWorld() != nullptr)
	{
		TActorIterator<ATreeGenerator> It(GetWorld());
		TreeGenerator = It ? *It : nullptr;
	}
	if (MapLandscape == nullptr && UCorvainGameplayStatics::IsGeneratedMap(this))
	{
		MapLandscape = UMapLandscapeComponent::Get(this);
	}
}

bool UReverseTreeGeneratorComponent::IsWorldReady() const
{
	// A reference that was not found counts as ready, so a map without a tree generator, for
	// example, does not hold the work up forever.
	const bool bLandscape = !IsValid(RuntimeLandscape) || RuntimeLandscape->HasCompletedBuild();
	const bool bTrees = !IsValid(TreeGenerator) || TreeGenerator->IsComplete();
	const bool bMap = !IsValid(MapLandscape) || MapLandscape->IsLandscapeReady();
	return bLandscape && bTrees && bMap;
}

void UReverseTreeGeneratorComponent::SetGo(bool bInGo)
{
	if (GoEvent == nullptr)
	{
		// True asks for a manual-reset event: once triggered it stays so, and waits fall through
		// until Reset. It is created before RunState can dispatch a task, so the worker finds it
		// set.
		GoEvent = FPlatformProcess::GetSynchEventFromPool(true);
	}
	// The flag changes before the event, since a woken worker reads the flag again to decide
	// whether to go on.
	bGo.store(bInGo, std::memory_order_release);
	if (bInGo)
	{
		GoEvent->Trigger();
	}
	else
	{
		GoEvent->Reset();
	}
}

bool UReverseTreeGeneratorComponent::RunState()
{
	const int32 Before = ProcessingState;
	switch (ProcessingState)
	{
	case ReverseTreeRules::StateIdle:
		ProcessingState = ReverseTreeRules::StateGather;
		break;
	case ReverseTreeRules::StateGather:
		Gather();
		break;
	case ReverseTreeRules::StateNextComponent:
		NextComponent();
		break;
	case ReverseTreeRules::StateProcessing:
		ProcessComponent();
		break;
	default:
		break;
	}
	return ProcessingState != Before;
}

void UReverseTreeGeneratorComponent::Gather()
{
	StaticMeshComponents.Reset();
	if (AActor* Owner = GetOwner())
	{
		Owner->GetComponents(StaticMeshComponents);
	}
	StaticMeshComponents.RemoveAll([](const UStaticMeshComponent* Component) {
		return !Component->IsVisible() || Component->GetStaticMesh() == nullptr || Component->ComponentTags.Contains(ReverseTreeRules::IgnoreTag);
	});
	if (StaticMeshComponents.IsEmpty())
	{
		Finish();
		return;
	}
	for (UStaticMeshComponent* Component : StaticMeshComponents)
	{
		// Hidden for the whole run, so unjudged vegetation does not show. This flag is separate
		// from visibility, which carries the final decision.
		Component->SetHiddenInGame(true, false);
	}
	ComponentIndex = -1;
	ProcessingState = ReverseTreeRules::StateNextComponent;
}

void UReverseTreeGeneratorComponent::NextComponent()
{
	++ComponentIndex;
	if (!StaticMeshComponents.IsValidIndex(ComponentIndex))
	{
		// Lifting the hidden flag does not bring back a component whose visibility was switched
		// off by its results.
		for (UStaticMeshComponent* Component : StaticMeshComponents)
		{
			if (IsValid(Component))
			{
				Component->SetHiddenInGame(false, false);
			}
		}
		Finish();
		return;
	}
	ProcessingState = ReverseTreeRules::StateProcessing;
	Removals.Reset();
	Cursor = -1;
	bUpdatesExist = false;
	bHideComponent = false;
	bMoveComponent = false;
	// Automatic rebuilds are off while this component is in work, so its batch costs one tree
	// build. One saved value is enough because ApplyInstanceResults restores it before the next
	// component starts.
	if (UHierarchicalInstancedStaticMeshComponent* Hierarchical = Cast<UHierarchicalInstancedStaticMeshComponent>(StaticMeshComponents[ComponentIndex]))
	{
		bSavedAutoRebuild = Hierarchical->bAutoRebuildTreeOnInstanceChanges;
		Hierarchical->bAutoRebuildTreeOnInstanceChanges = false;
	}
}

void UReverseTreeGeneratorComponent::ProcessComponent()
{
	UStaticMeshComponent* Component = StaticMeshComponents[ComponentIndex];
	// Called once to dispatch, then once per tick until the task is complete. Only the last call
	// changes the state, which lets RunState go on.
	if (!Task.IsValid())
	{
		Updates.Reset();
		Task = FFunctionGraphTask::CreateAndDispatchWhenReady([this, Component] { ProcessTreeInstances(Component); });
		return;
	}
	if (!Task->IsComplete())
	{
		return;
	}
	Task.Reset();
	if (IsValid(Component))
	{
		ApplyResults(*Component);
	}
	ProcessingState = ReverseTreeRules::StateNextComponent;
}

void UReverseTreeGeneratorComponent::ApplyResults(UStaticMeshComponent& Component)
{
	if (UInstancedStaticMeshComponent* Instanced = Cast<UInstancedStaticMeshComponent>(&Component))
	{
		ApplyInstanceResults(*Instanced);
		return;
	}
	if (bHideComponent)
	{
		Component.SetVisibility(false, false);
	}
	else if (bMoveComponent)
	{
		Component.SetWorldLocation(MoveTo);
	}
}

void UReverseTreeGeneratorComponent::ApplyInstanceResults(UInstancedStaticMeshComponent& Instanced)
{
	// Updates go first: their indices, like those in Removals, were taken from the untouched
	// instance list and would no longer fit after a removal.
	bUpdatesExist = !Updates.IsEmpty();
	for (const FInstanceUpdate& Update : Updates)
	{
		Instanced.UpdateInstanceTransform(Update.Index, Update.Transform, true, false, false);
	}
	UHierarchicalInstancedStaticMeshComponent* Hierarchical = Cast<UHierarchicalInstancedStaticMeshComponent>(&Instanced);
	// Without this check an empty component would match 0 removals against 0 instances and be
	// switched invisible.
	if (Instanced.GetInstanceCount() > 0)
	{
		if (Removals.Num() == Instanced.GetInstanceCount())
		{
			Instanced.ClearInstances();
			Instanced.SetVisibility(false, false);
		}
		else if (!Removals.IsEmpty() || bUpdatesExist)
		{
			// The removal indices name the instances before any removal; the call takes them
			// from the highest down.
			Instanced.RemoveInstances(Removals);
			// The transform updates left the render state alone, so the batch ends with one
			// refresh: a tree build for a hierarchical component, a dirty mark for a plain
			// instanced one.
			if (Hierarchical != nullptr)
			{
				Hierarchical->BuildTreeIfOutdated(true, false);
			}
			else
			{
				Instanced.MarkRenderStateDirty();
			}
		}
	}
	if (Hierarchical != nullptr)
	{
		Hierarchical->bAutoRebuildTreeOnInstanceChanges = bSavedAutoRebuild;
	}
}

void UReverseTreeGeneratorComponent::Finish()
{
	ProcessingState = ReverseTreeRules::StateDone;
	Deactivate();
	SetComponentTickEnabled(false);
}

bool UReverseTreeGeneratorComponent::WaitForGo() const
{
	// A loop, because waking proves nothing by itself: ReleaseTask triggers the event too, with
	// the go flag possibly still false.
	while (!bGo.load(std::memory_order_acquire))
	{
		if (bCancelled.load(std::memory_order_acquire))
		{
			return false;
		}
		GoEvent->Wait();
	}
	return !bCancelled.load(std::memory_order_acquire);
}

// Runs off the game thread and leaves the component as it is; decisions go to the shared results.
// Returning early on a cancel leaves them partial.
void UReverseTreeGeneratorComponent::ProcessTreeInstances(UStaticMeshComponent* Component)
{
	const UStaticMesh* Mesh = Component->GetStaticMesh();
	const FBox Bounds = Mesh != nullptr ? Mesh->GetBoundingBox() : FBox(ForceInit);
	const bool bPlace = bPlaceOnLandscape || bApplyLandscapeNormal;
	if (const UInstancedStaticMeshComponent* Instanced = Cast<UInstancedStaticMeshComponent>(Component))
	{
		const int32 Count = Instanced->GetInstanceCount();
		while (WaitForGo())
		{
			// The cursor starts at -1, so with a Count of 3 it yields 0, 1 and 2, and the 3 ends
			// the loop.
			const int32 Index = ++Cursor;
			if (Index >= Count)
			{
				break;
			}
			FTransform Transform;
			Instanced->GetInstanceTransform(Index, Transform, true);
			// Placement comes before the judgement, so an instance is tested where it would end
			// up, not where it was placed by hand. A rejected one needs no update.
			const bool bChanged = bPlace && PlaceOnLandscape(Transform, Bounds);
			if (!IsAcceptable(Mesh, Transform))
			{
				Removals.Add(Index);
			}
			else if (bChanged)
			{
				Updates.Add({Index, Transform});
			}
		}
		return;
	}
	if (!WaitForGo())
	{
		return;
	}
	FTransform Transform = Component->GetComponentTransform();
	// A plain component that is not movable is still judged, and hidden if rejected, but never set
	// down.
	const bool bChanged = bPlace && Component->Mobility == EComponentMobility::Movable && PlaceOnLandscape(Transform, Bounds);
	if (!IsAcceptable(Mesh, Transform))
	{
		bHideComponent = true;
	}
	else if (bChanged)
	{
		bMoveComponent = true;
		MoveTo = Transform.GetLocation();
	}
}

bool UReverseTreeGeneratorComponent::IsAcceptable(const UStaticMesh* Mesh, const FTransform& WorldTransform) const
{
	if (bAlwaysAcceptable)
	{
		return true;
	}
	// Without a mesh the shape shrinks to a single point at the transform's origin.
	const FCollisionMesh Shape(Mesh != nullptr ? Mesh->GetBoundingBox() : FBox(FVector::ZeroVector, FVector::ZeroVector), WorldTransform);
	if (IsValid(MapLandscape) && MapLandscape->IntersectsRoom(Shape, bIgnoreOwningLevel ? GetOwner() : nullptr))
	{
		return false;
	}
	return !IsValid(TreeGenerator) || !TreeGenerator->TouchesPlacedTree(Shape, false);
}

bool UReverseTreeGeneratorComponent::PlaceOnLandscape(FTransform& Transform, const FBox& MeshBounds) const
{
	if (!IsValid(RuntimeLandscape) || !MeshBounds.IsValid)
	{
		return false;
	}
	// The sampling radius grows with the mesh: a half extent of length 50, a largest scale of 2
	// and a multiplier of 0.5 give 50.
	const float Radius = MeshBounds.GetExtent().Size() * Transform.GetMaximumAxisScale() * LandscapeSampleMultiplier;
	FVector Location = Transform.GetLocation();
	bool bChanged = false;
	if (bPlaceOnLandscape)
	{
		const float Height = RuntimeLandscape->GetSampledHeight(Location, Radius);
		// The thresholds form a tolerated band around the ground. With a height of 100, a top of
		// 20 and a bottom of 10, a Z from 90 to 120 stays; 125 or 85 becomes 100.
		if (Location.Z > Height + ThresholdTop || Location.Z < Height - ThresholdBottom)
		{
			Location.Z = Height;
			Transform.SetLocation(Location);
			bChanged = true;
		}
	}
	if (bApplyLandscapeNormal)
	{
		FVector Normal = FVector::UpVector;
		RuntimeLandscape->GetSampledHeight(Location, Radius, &Normal);
		const FVector AxisX = Transform.GetRotation().GetAxisX();
		// Z follows the normal exactly, while X stays as near the old one as that allows, which
		// keeps the facing. This path reports a change even on flat ground.
		Transform.SetRotation(FRotationMatrix::MakeFromZX(Normal, AxisX).ToQuat());
		bChanged = true;
	}
	return bChanged;
}

// The order matters: cancel, wake, wait, and only then give the event back, as the worker may use
// it until its task is complete. Calling this again does nothing.
void UReverseTreeGeneratorComponent::ReleaseTask()
{
	if (Task.IsValid())
	{
		// A worker waiting for the go is let out; one at work finishes its component.
		bCancelled.store(true, std::memory_order_release);
		if (GoEvent != nullptr)
		{
			GoEvent->Trigger();
		}
		FTaskGraphInterface::Get().WaitUntilTaskCompletes(Task);
		Task.Reset();
	}
	if (GoEvent != nullptr)
	{
		FPlatformProcess::ReturnSynchEventToPool(GoEvent);
		GoEvent = nullptr;
	}
}

void UReverseTreeGeneratorComponent::BeginDestroy()
{
	// The task holds a raw pointer to this object, so it must be over before destruction goes on.
	ReleaseTask();
	Super::BeginDestroy();
}
