#include "ZRNGameBlueprintLibrary.h"

#include "Engine/World.h"
#include "GameFramework/Pawn.h"

AActor* UZRNGameBlueprintLibrary::SpawnActorPooled(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, const FTransform& Transform,
	ESpawnActorCollisionHandlingMethod CollisionHandling, AActor* Owner, APawn* Instigator)
{
	UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	if (!World || !ActorClass)
	{
		return nullptr;
	}
	FActorSpawnParameters Params;
	Params.Owner = Owner;
	Params.Instigator = Instigator;
	Params.SpawnCollisionHandlingOverride = CollisionHandling;
	return World->SpawnActor(ActorClass.Get(), &Transform, Params);
}
