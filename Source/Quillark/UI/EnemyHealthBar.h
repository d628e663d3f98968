#pragma once

#include "CoreMinimal.h"
#include "UI/OnScreenThingPointer.h"
#include "EnemyHealthBar.generated.h"

class ACharacter;
class UCorvainSaveGame;
class UDamageNumberWidget;
class UGridPanel;
class UHealthComponent;
class UTextBlock;
class UUserWidget;
class UWidgetAnimation;
class UZRNBaseProgressBar;
struct FCorvainDamageEvent;

class UEnemyHealthBar;
DECLARE_MULTICAST_DELEGATE_OneParam(FHealthBarDestructed, UEnemyHealthBar* /*EnemyHealthBar*/);

/*
 * The floating bar over one enemy: its health (starting at the health before the hit that made
 * the bar), its stun build-up, and the local player's damage as a rolling column of numbers with
 * a bracketed total. It hides itself after a quiet spell and leaves the HUD after its hide
 * animation; the enemy health bar manager makes it and forgets it when it goes.
 */
UCLASS(Blueprintable)
class QUILLARK_API UEnemyHealthBar : public UOnScreenThingPointer
{
	GENERATED_BODY()

public:
	UEnemyHealthBar();

	UPROPERTY(Transient)
	ACharacter* EnemyCharacter = nullptr;
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Health Bar")
	UHealthComponent* EnemyHealth = nullptr;
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Health Bar")
	bool bDamageNumbersEnabled = true;
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Health Bar")
	bool bIsElite = false;

	FHealthBarDestructed OnDestruct;

	UPROPERTY(BlueprintReadOnly, Category = "Health Bar", meta = (BindWidgetOptional))
	UZRNBaseProgressBar* ProgressBar = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Health Bar", meta = (BindWidgetOptional))
	UZRNBaseProgressBar* ProgressBar_Stun = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Health Bar", meta = (BindWidgetOptional))
	UUserWidget* BrushImage_Corners = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Health Bar", meta = (BindWidgetOptional))
	UUserWidget* BorderHeadingText = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Health Bar", meta = (BindWidgetOptional))
	UTextBlock* Text_CumulativeDamage = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Health Bar", meta = (BindWidgetOptional))
	UGridPanel* Grid_DamageNumbers = nullptr;
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Health Bar", meta = (BindWidgetAnimOptional))
	UWidgetAnimation* FoldOut = nullptr;
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Health Bar", meta = (BindWidgetAnimOptional))
	UWidgetAnimation* BlinkOut = nullptr;
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Health Bar", meta = (BindWidgetAnimOptional))
	UWidgetAnimation* DamageNumberEnlarge = nullptr;
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Health Bar", meta = (BindWidgetAnimOptional))
	UWidgetAnimation* DamageNumberFadeOut = nullptr;

	// Hits closer together than this (seconds) add into one damage number.
	UPROPERTY(EditDefaultsOnly, Category = "Health Bar")
	float BriefCumulativeDamageTime = 0.025f;
	// Time left in which a hit still adds into the last number.
	UPROPERTY(BlueprintReadWrite, Transient, Category = "Health Bar")
	float LastDamageTime = 0.f;
	UPROPERTY(BlueprintReadWrite, Transient, Category = "Health Bar")
	float CumulativeDamage = 0.f;
	UPROPERTY(BlueprintReadWrite, Transient, Category = "Health Bar")
	FLinearColor Color_Default = FLinearColor(0.f, 0.f, 0.f, 0.f);
	UPROPERTY(BlueprintReadWrite, Transient, Category = "Health Bar")
	FLinearColor Color_Elite = FLinearColor(0.f, 0.f, 0.f, 0.f);
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Health Bar")
	FLinearColor Color_ProgressBarFill = FLinearColor(0.f, 0.f, 0.f, 0.f);
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Health Bar")
	FLinearColor Color_ProgressBarFillElite = FLinearColor(0.f, 0.f, 0.f, 0.f);
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Health Bar")
	FLinearColor Color_ProgressBarFillDOT = FLinearColor(0.f, 0.f, 0.f, 0.f);
	UPROPERTY(BlueprintReadWrite, Transient, Category = "Health Bar")
	FLinearColor StunColor_ProgressLow = FLinearColor(0.f, 0.f, 0.f, 0.f);
	UPROPERTY(BlueprintReadWrite, Transient, Category = "Health Bar")
	FLinearColor StunColor_ProgressHigh = FLinearColor(0.f, 0.f, 0.f, 0.f);
	UPROPERTY(BlueprintReadWrite, Transient, Category = "Health Bar")
	FLinearColor StunColor_Stunned = FLinearColor(0.f, 0.f, 0.f, 0.f);
	UPROPERTY(BlueprintReadWrite, Transient, Category = "Health Bar")
	FLinearColor Color_Number = FLinearColor(0.f, 0.f, 0.f, 0.f);
	UPROPERTY(BlueprintReadWrite, Transient, Category = "Health Bar")
	FLinearColor Color_NumberWeakpoint = FLinearColor(0.f, 0.f, 0.f, 0.f);
	UPROPERTY(BlueprintReadWrite, Transient, Category = "Health Bar")
	FLinearColor Color_NumberStunned = FLinearColor(0.f, 0.f, 0.f, 0.f);
	UPROPERTY(BlueprintReadWrite, Transient, Category = "Health Bar")
	FLinearColor Color_NumberStunnedWeakpoint = FLinearColor(0.f, 0.f, 0.f, 0.f);

	UFUNCTION()
	void SaveGameLoaded(UCorvainSaveGame* SaveGame);

	// Folds (the enemy died) or blinks out, then leaves the HUD; nothing while a hide runs.
	void Hide(bool bFoldOut);
	// Starts the bar at the health before the hit that made it, then lets it fall to the current.
	void UpdateInitialDamageEvent(const FCorvainDamageEvent& DamageEvent);

	bool IsHiding() const { return RemoveTimer != 0.f; }
	float GetShowTimer() const { return ShowTimer; }

protected:
	UFUNCTION()
	void HealthChanged(UHealthComponent* HealthComponent);
	UFUNCTION()
	void NativeDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION(BlueprintCallable, Category = "Health Bar")
	void UpdateStun(UHealthComponent* Health);
	UFUNCTION(BlueprintCallable, Category = "Health Bar")
	void ResetCornersAndHeadingColors();
	// For content; native code does not fire it.
	UFUNCTION(BlueprintImplementableEvent, Category = "Health Bar")
	void DamageTaken(const FCorvainDamageEvent& DamageEvent);

	virtual void NativeConstruct() override;
	virtual void NativeDestruct() override;
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
	virtual void Update_Implementation(float DeltaTime) override;

	void UpdateDamageNumber(const FCorvainDamageEvent& DamageEvent);
	static FText GetDamageText(float Value);
	FLinearColor GetDamageWeightColor(int32 Weight) const;
	UDamageNumberWidget* GetBottomDamageNumber() const;
	UDamageNumberWidget* RecycleDamageNumbers();

private:
	float GetShowDuration() const;
	// Bit 0 a weak point, bit 1 a stunned enemy.
	int32 GetDamageWeight(const FCorvainDamageEvent& DamageEvent) const;
	void UpdateTargetPoint();

	float ShowTimer = 0.f;
	float RemoveTimer = 0.f;
	float NumberDamage = 0.f;
	int32 NumberWeight = 0;
	bool bFollowEnemy = true;
	bool bFillColorDirty = false;
};
