#include "LevelSequenceActor.h"

#include "Components/SceneComponent.h"

ALevelSequenceActor::ALevelSequenceActor()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("SceneComponent"));
}
