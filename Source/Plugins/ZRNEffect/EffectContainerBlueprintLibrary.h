#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Templates/SubclassOf.h"
#include "EffectContainerBlueprintLibrary.generated.h"

class AEffectContainer;

// Spawning effect containers. Each takes only classes derived from AEffectContainer (anything
// else spawns nothing and returns null). With bDeferLaunch the container is returned unlaunched,
// so the caller can set its parameters first and then call LaunchEffect.
UCLASS()
class ZRNEFFECT_API UEffectContainerBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// On an actor: placed at the actor's transform and attached to its root; owned by it.
	UFUNCTION(BlueprintCallable, Category = "Effect")
	static AEffectContainer* SpawnEffectContainer(UClass* EffectContainerClass, AActor* Target, bool bDeferLaunch = false);

	// Attached to a component (at a socket), offset by the relative transform; owned by the
	// component's owner.
	UFUNCTION(BlueprintCallable, Category = "Effect")
	static AEffectContainer* SpawnEffectContainerAttached(UClass* EffectContainerClass, USceneComponent* AttachTo, FName SocketName, const FTransform& RelativeTransform, AActor* Instigator = nullptr, bool bDeferLaunch = false);

	// On an actor as SpawnEffectContainer, shared under SharedTag: while the actor still carries a
	// live container of the class spawned under that tag, that one is launched again instead of a
	// second being spawned. Without a tag every call spawns its own.
	UFUNCTION(BlueprintCallable, Category = "Effect")
	static AEffectContainer* SpawnSharedEffectContainer(UClass* EffectContainerClass, AActor* Target, FName SharedTag);

	// At a world transform, in the world of Owner (or of the context), owned by Owner.
	UFUNCTION(BlueprintCallable, Category = "Effect")
	static AEffectContainer* SpawnEffectContainerAtTransform(UClass* EffectContainerClass, const FTransform& Transform, AActor* Owner, bool bDeferLaunch = false);

private:
	static AEffectContainer* SpawnContainer(UClass* EffectContainerClass, AActor* Owner, const FTransform& Transform);
	static bool IsContainerClass(const UClass* EffectContainerClass);
};
