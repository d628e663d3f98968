#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Pool/ZRNPoolInterface.h"
#include "ZRNSceneComponent.generated.h"

// The in-house base of the game's scene components: a pooled owner hands them its pool begin and
// end (AZRNActor), so a component restores its own state when the actor is reused.
UCLASS(Abstract, ClassGroup = (ZRN))
class ZRNGAME_API UZRNSceneComponent : public USceneComponent, public IZRNPoolInterface
{
	GENERATED_BODY()
};
