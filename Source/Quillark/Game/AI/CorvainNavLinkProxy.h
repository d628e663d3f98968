#pragma once

#include "CoreMinimal.h"
#include "Navigation/NavLinkProxy.h"
#include "CorvainNavLinkProxy.generated.h"

class AEnemyBase;

// A level's navigation link for enemies: its smart link is an enemy link that knows this proxy,
// which hears when an enemy starts and stops crossing it.
UCLASS(Blueprintable)
class QUILLARK_API ACorvainNavLinkProxy : public ANavLinkProxy
{
	GENERATED_BODY()

public:
	ACorvainNavLinkProxy();
	explicit ACorvainNavLinkProxy(const FObjectInitializer& ObjectInitializer);

	virtual void PostInitializeComponents() override;

	virtual void HandleEnemyStartCustomLinkMovement(AEnemyBase* Enemy) {}
	virtual void HandleEnemyStopCustomLinkMovement(AEnemyBase* Enemy) {}
};
