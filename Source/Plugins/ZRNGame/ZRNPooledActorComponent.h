#pragma once

#include "CoreMinimal.h"
#include "Pool/ZRNPoolInterface.h"
#include "ZRNActorComponent.h"
#include "ZRNPooledActorComponent.generated.h"

// The in-house base of actor components that restore themselves when a pooled owner (AZRNActor)
// is handed out again or taken back: the owner passes them its pool begin and end. (The marker
// that makes an actor pooled is UZRNPooledComponent.)
UCLASS(Abstract, ClassGroup = (ZRN))
class ZRNGAME_API UZRNPooledActorComponent : public UZRNActorComponent, public IZRNPoolInterface
{
	GENERATED_BODY()
};
