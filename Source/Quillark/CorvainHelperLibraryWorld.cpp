// The helper library's world facts: the map an actor's level belongs to, the current map's path,
// why focus moved, pending network games, the shader pipeline cache, and the biome and
// collectible managers.
#include "CorvainHelperLibrary.h"

#include "Engine/Engine.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Pickups/CollectibleManager.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Input/Events.h"
#include "ShaderPipelineCache.h"
#include "UObject/Package.h"

// Forwards the context unchecked; UBiomeManager::Get does the whole lookup, so a change to how the
// manager is found belongs there.
UBiomeManager* UCorvainHelperLibrary::GetBiomeManager(const UObject* AnyWorldObject)
{
	return UBiomeManager::Get(AnyWorldObject);
}

ULevelGenMapIngame* UCorvainHelperLibrary::GetCurrentBiomeMap(const UObject* WorldContextObject)
{
	return UBiomeManager::GetCurrentBiomeMap(WorldContextObject);
}

UCollectibleManager* UCorvainHelperLibrary::GetCollectibleManager(const UObject* WorldContextObject)
{
	return UCollectibleManager::Get(WorldContextObject);
}

// Returns the name of the object that owns the actor's level. In Unreal a level's outer is its
// world, so actors of a streamed sublevel get that sublevel's own map name rather than the
// persistent map's. A null or invalid actor gives NAME_None.
FName UCorvainHelperLibrary::GetActorLevelName(const AActor* Actor)
{
	const ULevel* Level = IsValid(Actor) ? Actor->GetLevel() : nullptr;
	const UObject* Outer = Level != nullptr ? Level->GetOuter() : nullptr;
	return Outer != nullptr ? Outer->GetFName() : NAME_None;
}

// Takes the path of the world's package and cuts the streaming prefix out of it. With the prefix
// UEDPIE_0_, /Game/Maps/UEDPIE_0_Hub becomes /Game/Maps/Hub. No world gives an empty string.
FString UCorvainHelperLibrary::GetCurrentMapPathName(const UObject* WorldContextObject)
{
	const UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return FString();
	}
	FString Path = World->GetOutermost()->GetPathName();
	const FString& Prefix = World->StreamingLevelsPrefix;
	// Removed until none is left: taking one out may join two halves into another.
	while (!Prefix.IsEmpty() && Path.Find(Prefix, ESearchCase::IgnoreCase) != INDEX_NONE)
	{
		// Searched afresh on each pass because the last removal moved the text. Each pass shortens
		// the path by the prefix's length, so the loop ends: with prefix ab, aabb becomes ab, then
		// empty. An empty prefix would shorten nothing, hence the test for it in the condition.
		const int32 At = Path.Find(Prefix, ESearchCase::IgnoreCase);
		Path.RemoveAt(At, Prefix.Len());
	}
	return Path;
}

EFocusCause UCorvainHelperLibrary::GetCause(const FFocusEvent& FocusEvent)
{
	return FocusEvent.GetCause();
}

bool UCorvainHelperLibrary::IsNavigationCause(const FFocusEvent& FocusEvent)
{
	return FocusEvent.GetCause() == EFocusCause::Navigation;
}

void UCorvainHelperLibrary::CancelPendingNetGames()
{
	if (GEngine == nullptr)
	{
		return;
	}
	// Each world context can hold a pending connection of its own, so all are visited. The engine
	// lists its contexts as const while CancelPending takes a mutable one, hence the cast.
	for (const FWorldContext& Context : GEngine->GetWorldContexts())
	{
		GEngine->CancelPending(const_cast<FWorldContext&>(Context));
	}
}

bool UCorvainHelperLibrary::IsPrecompilationRequired()
{
	return FShaderPipelineCache::ShouldPrecompilePipelineState();
}

int32 UCorvainHelperLibrary::NumPrecompilesRemaining()
{
	// The engine's count is unsigned; Blueprint's integer type is int32.
	return static_cast<int32>(FShaderPipelineCache::NumPrecompilesRemaining());
}

void UCorvainHelperLibrary::ResumeBatchingFast()
{
	// The mode is set before batching resumes, so that the first resumed batch already runs at the
	// fast setting.
	FShaderPipelineCache::SetBatchMode(FShaderPipelineCache::BatchMode::Fast);
	FShaderPipelineCache::ResumeBatching();
}
