/*
 * Moves a streamed level through its states, from unloaded through loading and hidden to visible,
 * and back. UpdateStreamingState takes the wanted state and makes at most one settled change per
 * call; BeginLoad reads the map and FinishLoad later makes the level from it. Released levels go
 * to a pending-unload list, from which BeginLoad can take them back. Delegates are broadcast after
 * the state is set, so handlers see the new one.
 */
#include "Engine/LevelStreaming.h"

#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "HAL/IConsoleManager.h"
#include "Private/LevelStreamingLoader.h"

DEFINE_LOG_CATEGORY_STATIC(LogLevelStreaming, Log, All);

int32 GLevelStreamingForceGCAfterLevelStreamedOut = 1;
static FAutoConsoleVariableRef CVarForceGCAfterLevelStreamedOut(TEXT("s.ForceGCAfterLevelStreamedOut"), GLevelStreamingForceGCAfterLevelStreamedOut,
	TEXT("Whether to force a garbage collection at the end of a frame in which a level was streamed out (1), or to keep it resident until the next collection (0)."));

int32 GLevelStreamingSimulatedLoadFrames = 2;
static FAutoConsoleVariableRef CVarSimulatedLevelLoadFrames(TEXT("s.SimulatedLevelLoadFrames"), GLevelStreamingSimulatedLoadFrames,
	TEXT("Level-streaming updates a streamed level's load takes (levels load from text here, so a load is only as long as this says)."));

using namespace UE::LevelStreaming::Private;

ULevelStreaming::ULevelStreaming() = default;

UWorld* ULevelStreaming::GetWorld() const
{
	// The class default object belongs to no world.
	return HasAnyFlags(RF_ClassDefaultObject) ? nullptr : GetTypedOuter<UWorld>();
}

bool ULevelStreaming::IsStreamingStatePending() const
{
	switch (CurrentState)
	{
	case ELevelStreamingState::Removed:
	// A failed load counts as settled, so waiting for pending levels does not hang on a missing
	// map.
	case ELevelStreamingState::FailedToLoad:
		return false;
	case ELevelStreamingState::Unloaded:
		return ShouldBeLoaded();
	case ELevelStreamingState::LoadedNotVisible:
		// Pending in two cases: the level is to be unloaded, or it is to be shown.
		return !ShouldBeLoaded() || ShouldBeVisible();
	case ELevelStreamingState::LoadedVisible:
		return !ShouldBeVisible();
	// Loading, MakingVisible and MakingInvisible are under way whatever is wanted.
	default:
		return true;
	}
}

ALevelScriptActor* ULevelStreaming::GetLevelScriptActor() const
{
	return LoadedLevel != nullptr ? LoadedLevel->GetLevelScriptActor() : nullptr;
}

bool ULevelStreaming::UpdateStreamingState(bool bWantLoaded, bool bWantVisible, bool bFlush)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return false;
	}
	// Returns true when the state changed, so a caller can repeat until false. With bFlush, an
	// unloaded level wanted visible takes three changes: to Loading, to LoadedNotVisible and to
	// LoadedVisible.
	switch (CurrentState)
	{
	case ELevelStreamingState::Unloaded:
		return bWantLoaded && BeginLoad(World, bFlush);

	case ELevelStreamingState::FailedToLoad:
		// Asked again only once the request was dropped: a missing map is not read every frame.
		if (!bWantLoaded)
		{
			CurrentState = ELevelStreamingState::Unloaded;
			return true;
		}
		return false;

	case ELevelStreamingState::Loading:
		if (!bWantLoaded)
		{
			// The level was never made, so dropping the read data is enough and no delegate fires.
			PendingLoad.Reset();
			CurrentState = ELevelStreamingState::Unloaded;
			return true;
		}
		// With 2 frames left, two calls count down and return false, and the third finishes the
		// load. A flush or bShouldBlockOnLoad skips the rest of the wait.
		if (LoadFramesLeft > 0 && !bFlush && !bShouldBlockOnLoad)
		{
			--LoadFramesLeft;
			return false;
		}
		return FinishLoad(World);

	case ELevelStreamingState::LoadedNotVisible:
		if (!bWantLoaded)
		{
			ReleaseLoadedLevel();
			CurrentState = ELevelStreamingState::Unloaded;
			OnLevelUnloaded.Broadcast();
			return true;
		}
		if (bWantVisible)
		{
			// Set while AddToWorld runs, so a nested call to this method falls to the default case
			// and does nothing.
			CurrentState = ELevelStreamingState::MakingVisible;
			World->AddToWorld(LoadedLevel);
			CurrentState = ELevelStreamingState::LoadedVisible;
			OnLevelShown.Broadcast();
			return true;
		}
		return false;

	case ELevelStreamingState::LoadedVisible:
		// A visible level is hidden first; unloading it takes a further call from
		// LoadedNotVisible.
		if (!bWantVisible)
		{
			CurrentState = ELevelStreamingState::MakingInvisible;
			World->RemoveFromWorld(LoadedLevel);
			CurrentState = ELevelStreamingState::LoadedNotVisible;
			OnLevelHidden.Broadcast();
			return true;
		}
		return false;

	default:
		return false;
	}
}

bool ULevelStreaming::BeginLoad(UWorld* World, bool bFlush)
{
	// WorldAssetPackageName, when set, names this instance, while the map is still read from
	// GetPackageNameToLoad.
	const FName Instance = WorldAssetPackageName.IsNone() ? PackageNameToLoad : WorldAssetPackageName;
	// Streamed out but not collected yet: the same level comes back at once.
	if (ULevel* Resident = TakeResidentLevel(World, Instance))
	{
		LoadedLevel = Resident;
		CurrentState = ELevelStreamingState::LoadedNotVisible;
		OnLevelLoaded.Broadcast();
		return true;
	}
	FLevelStreamingLoad Load;
	FString Reason;
	// The map is read in full here; the frames counted afterwards only delay making the level.
	if (!ReadMap(GetPackageNameToLoad(), Load, Reason))
	{
		UE_LOG(LogLevelStreaming, Warning, TEXT("Streaming level %s failed to load: %s"), *GetName(), *Reason);
		CurrentState = ELevelStreamingState::FailedToLoad;
		// True although the load failed, because the state changed.
		return true;
	}
	PendingLoad = MakeShared<FLevelStreamingLoad>(MoveTemp(Load));
	// A negative SimulatedLoadFrames defers to the console variable, and a negative result counts
	// as 0, which lets the next update finish the load.
	LoadFramesLeft = FMath::Max(0, SimulatedLoadFrames >= 0 ? SimulatedLoadFrames : GLevelStreamingSimulatedLoadFrames);
	CurrentState = ELevelStreamingState::Loading;
	return true;
}

bool ULevelStreaming::FinishLoad(UWorld* World)
{
	const FName Instance = WorldAssetPackageName.IsNone() ? PackageNameToLoad : WorldAssetPackageName;
	// Moved out first, so PendingLoad is empty whether or not a level can be made.
	TSharedPtr<FLevelStreamingLoad> Load = MoveTemp(PendingLoad);
	LoadedLevel = Load.IsValid() ? CreateLevel(World, Instance, *Load, LevelTransform) : nullptr;
	if (LoadedLevel == nullptr)
	{
		UE_LOG(LogLevelStreaming, Warning, TEXT("Streaming level %s failed to load: no package %s could be made"), *GetName(), *Instance.ToString());
		CurrentState = ELevelStreamingState::FailedToLoad;
		return true;
	}
	CurrentState = ELevelStreamingState::LoadedNotVisible;
	OnLevelLoaded.Broadcast();
	return true;
}

void ULevelStreaming::ReleaseLoadedLevel()
{
	if (LoadedLevel == nullptr)
	{
		return;
	}
	AddLevelPendingUnload(LoadedLevel);
	// Cleared before the collection is requested, so this object no longer refers to the level.
	LoadedLevel = nullptr;
	if (GLevelStreamingForceGCAfterLevelStreamedOut != 0 && GEngine != nullptr)
	{
		GEngine->ForceGarbageCollection(true);
	}
}

void ULevelStreaming::OnRemovedFromWorld()
{
	// Only a visible level has to leave the world first. This path goes straight to Removed and
	// broadcasts none of this class's delegates.
	if (CurrentState == ELevelStreamingState::LoadedVisible)
	{
		if (UWorld* World = GetWorld())
		{
			World->RemoveFromWorld(LoadedLevel);
		}
	}
	PendingLoad.Reset();
	// Does nothing when no level was loaded.
	ReleaseLoadedLevel();
	CurrentState = ELevelStreamingState::Removed;
}

void ULevelStreaming::OnAddedToWorld()
{
	// Other states are kept, so adding it again does not lose a load in progress or a loaded
	// level.
	if (CurrentState == ELevelStreamingState::Removed)
	{
		CurrentState = ELevelStreamingState::Unloaded;
	}
}
