#pragma once

#include "CoreMinimal.h"
#include "Navigation/NavLinkProxy.h"
#include "CorvainNavLinkProxy.generated.h"

class AEnemyBase;

/**
 * A level's navigation link for enemies: with bConvertToSmartLinks its first point link becomes
 * its smart link at play (an enemy link, so crossings are heard), when the world navigates at
 * all. The enemy link then knows this proxy, which hears when an enemy starts and stops crossing.
 */
UCLASS(Blueprintable)
class QUILLARK_API ACorvainNavLinkProxy : public ANavLinkProxy
{
	GENERATED_BODY()

public:
	ACorvainNavLinkProxy();
	explicit ACorvainNavLinkProxy(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;

	// The smart link's ends in the world and its direction: 0 both ways, 1 left to right, -1 right to left.
	UFUNCTION(BlueprintPure, Category = "AI|Navigation")
	void GetNavLinkData(FVector& OutLeftPoint, FVector& OutRightPoint, int32& OutDirection) const;

	UFUNCTION()
	virtual void HandleEnemyStartCustomLinkMovement(AEnemyBase* Enemy) {}
	UFUNCTION()
	virtual void HandleEnemyStopCustomLinkMovement(AEnemyBase* Enemy) {}

	UPROPERTY(EditAnywhere, Category = "SmartLink")
	bool bConvertToSmartLinks = true;

private:
	void ConvertFirstPointLink();
};
