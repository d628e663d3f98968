#pragma once

#include "CoreMinimal.h"
#include "UI/OnScreenThingPointer.h"
#include "CrosshairWidget.generated.h"

class UCrosshairWidget;
class UWidget;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FCrosshairEnemyPointingUpdated, UCrosshairWidget*, Crosshair);

/*
 * The aiming crosshair: fixed at the screen's centre plus the player's crosshair offset, it
 * follows the aim point while the player is locked on. Each update it tells content, on a change
 * only, whether the aim rests on a live enemy part the current gun can hurt, and shows or hides
 * itself.
 */
UCLASS(Blueprintable)
class QUILLARK_API UCrosshairWidget : public UOnScreenThingPointer
{
	GENERATED_BODY()

public:
	UCrosshairWidget();

	UPROPERTY(BlueprintAssignable, Category = "Crosshair")
	FCrosshairEnemyPointingUpdated OnEnemyPointingUpdated;

	UFUNCTION(BlueprintNativeEvent, Category = "Crosshair")
	bool ShouldBeVisible() const;
	virtual bool ShouldBeVisible_Implementation() const;

	bool IsPointingEnemy() const { return bIsPointingEnemy; }

protected:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crosshair", meta = (EditConst))
	bool bIsPointingEnemy = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crosshair", meta = (EditConst))
	bool bIsWithinShootingRange = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Crosshair", meta = (EditConst))
	float EnemyDistanceFromShootingRange = 1.f;
	// For content; native code does not read it.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Crosshair")
	float EnemyMaxDistanceFromShootingRange = 5000.f;

	UFUNCTION(BlueprintImplementableEvent, Category = "Crosshair")
	void UpdatePointingEnemy(bool IsPointing, bool IsWithinShootingRange);
	UFUNCTION(BlueprintCallable, Category = "Crosshair")
	UWidget* GetRootWidget();

	virtual void Update_Implementation(float DeltaTime) override;

private:
	// Locked on: follow the aim point; just off it: back to the centre plus the offset.
	void UpdateLockOn(const class APlayerCharacter& Player);
	static bool IsAimOnHurtableEnemy(const class APlayerCharacter& Player);
};
