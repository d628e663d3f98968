/*
 * Counts what happens to a streamed actor and turns a streaming level's four delegates into a list
 * of event names. Watch has to be called before the updates whose events matter, and each handler
 * ends in Record.
 */
#include "LevelStreamingTestTypes.h"

#include "Components/SceneComponent.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"

ALevelStreamingTestActor::ALevelStreamingTestActor()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
}

void ALevelStreamingTestActor::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	++Initializations;
}

void ALevelStreamingTestActor::BeginPlay()
{
	Super::BeginPlay();
	++BeginPlays;
}

void ALevelStreamingTestActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	++EndPlays;
	LastEndPlayReason = EndPlayReason;
	Super::EndPlay(EndPlayReason);
}

void ULevelStreamingEventRecorder::Watch(ULevelStreaming* InLevel)
{
	Level = InLevel;
	Level->OnLevelLoaded.AddDynamic(this, &ULevelStreamingEventRecorder::OnLoaded);
	Level->OnLevelShown.AddDynamic(this, &ULevelStreamingEventRecorder::OnShown);
	Level->OnLevelHidden.AddDynamic(this, &ULevelStreamingEventRecorder::OnHidden);
	Level->OnLevelUnloaded.AddDynamic(this, &ULevelStreamingEventRecorder::OnUnloaded);
}

void ULevelStreamingEventRecorder::Record(const TCHAR* Event)
{
	Events.Add(Event);
	UWorld* World = Level != nullptr ? Level->GetWorld() : nullptr;
	// An event with no world to ask counts as outside the update too.
	EventsOutsideUpdate += World != nullptr && World->IsUpdatingLevelStreaming() ? 0 : 1;
	// The hook runs last because it may change or remove the level; the event is already noted by
	// then.
	if (Hook && Level != nullptr)
	{
		Hook(Event, *Level);
	}
}
