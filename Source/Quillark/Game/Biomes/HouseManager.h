#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Biomes/HouseManagerData.h"
#include "HouseManager.generated.h"

class APlayerController;
enum class EBiomeState : uint8;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHouseCountdownExpired);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHouseCountdownActiveChanged, bool, IsActive);

/**
 * The house a player can enter and leave during a run: whether the local player is inside, has
 * been inside, and whether the house is locked, and the leave countdown a co-op partner starts
 * for the others (the one who starts leaving never sees it; it pauses while the player cannot
 * exit and stops when the player leaves on its own). Every biome state change forgets it all.
 * A component of the game state; game thread.
 */
UCLASS(ClassGroup = (Corvain), Config = Engine)
class QUILLARK_API UHouseManager : public UActorComponent
{
	GENERATED_BODY()

public:
	UHouseManager();

	// The world's house manager (its game state's), or null.
	static UHouseManager* Get(const UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "House", meta = (WorldContext = "WorldContextObject"))
	static UHouseManager* GetHouseManager(UObject* WorldContextObject) { return Get(WorldContextObject); }

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION(BlueprintCallable, Category = "House")
	void EnterHouse();
	UFUNCTION(BlueprintCallable, Category = "House")
	void LeftHouse();
	UFUNCTION(BlueprintPure, Category = "House")
	bool IsInHouse() const { return HouseData.InHouse; }
	UFUNCTION(BlueprintCallable, Category = "House")
	bool CanEnterHouse() const;
	UFUNCTION(BlueprintCallable, Category = "House")
	bool CanExitHouse() const;

	// Starts the partners' countdown: Delay seconds until it runs, then Duration seconds.
	UFUNCTION(BlueprintCallable, Category = "House")
	void BeginLeaveCountdown(float Delay, float Duration);
	UFUNCTION(BlueprintCallable, Category = "House")
	void CancelLeaveCountdown() { bCountdownRunning = false; }
	// The countdown reached this machine (through the server relay's multicast).
	void RecieveLeaveCountdown(APlayerController* Triggerer, float Delay, float Duration);

	UFUNCTION(BlueprintCallable, Category = "House")
	bool IsCountdownActive() const;
	UFUNCTION(BlueprintCallable, Category = "House")
	float GetCountdownTimeRemaining() const { return CountdownTimeRemaining; }

	const FHouseManagerData& GetHouseData() const { return HouseData; }
	// A resumed run's house state.
	void RestoreHouseData(const FHouseManagerData& Data) { HouseData = Data; }

	UPROPERTY(BlueprintAssignable, Category = "House")
	FHouseCountdownExpired OnCountdownExpired;
	UPROPERTY(BlueprintAssignable, Category = "House")
	FHouseCountdownActiveChanged OnCountdownActiveChanged;

protected:
	UFUNCTION()
	void OnBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);

private:
	bool bLastReportedCountdownActive = false;
	bool bCountdownRunning = false;
	float CountdownDelayRemaining = 0.f;
	float CountdownTimeRemaining = 0.f;
	FHouseManagerData HouseData;
};
