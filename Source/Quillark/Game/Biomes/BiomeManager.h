#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "BiomeTypes.h"
#include "BiomeManager.generated.h"

class ALevelGenBaseActor;
class ALevelGenRoomStreamingActor;
class UBiomeBootEnvironment;
class UBiomeConfig;
class UBiomeTransitionManager;
class ULevelGenMapIngame;

UENUM(BlueprintType)
enum class EBiomeState : uint8
{
	Incomplete = 0,
	Booting = 1,
	Running = 2,
	Shutdown = 3,
	COUNT = 4 UMETA(Hidden),
};

// How a level boots, from its name.
UENUM(BlueprintType)
enum class EBootMode : uint8
{
	SingleRoomPIE = 0,
	Shelter = 1,
	FastBoot = 2,
	COUNT = 3 UMETA(Hidden),
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FBiomeChangedEvent, EBiome, NewBiome);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FBiomeStateChangedEvent, EBiome, Biome, EBiomeState, NewBiomeState);

/**
 * The world's record of the biome being played and the phase of its life: Incomplete (none) ->
 * Booting -> Running (its map finished) -> Shutdown -> the next biome's Booting, or Incomplete.
 * Every state change broadcasts OnBiomeStateChanged; entering or setting a biome broadcasts
 * OnBiomeChanged first. Owned by the game state; game thread.
 */
UCLASS(ClassGroup = (Corvain), Config = Game)
class QUILLARK_API UBiomeManager : public UActorComponent
{
	GENERATED_BODY()

public:
	// The game state's biome manager, or null.
	static UBiomeManager* Get(const UObject* WorldContextObject);
	// The current biome's in-game map, or null.
	static ULevelGenMapIngame* GetCurrentBiomeMap(const UObject* WorldContextObject);

	// Called by the game state once its components are initialised; puts a biome override in
	// force in a single-room run.
	void Initialize(UBiomeTransitionManager* InTransitionManager);

	// Enters a biome with its configuration and boot environment (NoBiome leaves the current one).
	UFUNCTION(BlueprintCallable, Category = "Biome")
	void EnterBiome(EBiome NewBiome, UBiomeConfig* NewBiomeConfig, UBiomeBootEnvironment* NewBootEnvironment_Sink);
	// Sets the biome and leaves its configuration and boot environment as they are.
	UFUNCTION(BlueprintCallable, Category = "Biome")
	void SetCurrentBiome(EBiome NewBiome);
	UFUNCTION(BlueprintCallable, Category = "Biome")
	void SetCurrentBiomeState(EBiomeState NewBiomeState);
	// The generator's map is finished: the biome runs on it.
	UFUNCTION(BlueprintCallable, Category = "Biome")
	void SetCurrentBiomeStateToRunning(ALevelGenBaseActor* LevelGen_Sink);
	// Leaves the biome by the transition system in use; other versions do nothing.
	UFUNCTION(BlueprintCallable, Category = "Biome")
	void SetCurrentBiomeStateToShutdown();
	void SetCurrentBiomeStateToShutdown_BiomeTransitionSystem1();
	void SetCurrentBiomeStateToShutdown_BiomeTransitionSystem2(TFunction<void()> OnShutdownComplete);
	// The map the current biome plays on and the actor that made it, without a state change.
	void SetCurrentBiomeMap(ULevelGenMapIngame* Map, ALevelGenBaseActor* LevelGen);

	UFUNCTION(BlueprintPure, Category = "Biome")
	EBiome GetCurrentBiome() const { return m_currentBiome; }
	UFUNCTION(BlueprintPure, Category = "Biome")
	EBiomeState GetCurrentBiomeState() const { return m_currentBiomeState; }
	UFUNCTION(BlueprintPure, Category = "Biome")
	FName GetCurrentBiomeName() const;
	UFUNCTION(BlueprintPure, Category = "Biome")
	FString GetCurrentBiomeNameString() const;
	UFUNCTION(BlueprintPure, Category = "Biome")
	FText GetCurrentBiomeNameText() const;

	// The current biome's; the argument is not consulted.
	UFUNCTION(BlueprintPure, Category = "Biome")
	UBiomeConfig* GetBiomeConfig(EBiome Biome) const { return m_biomeConfig; }
	UFUNCTION(BlueprintPure, Category = "Biome")
	UBiomeBootEnvironment* GetBiomeBootEnvironment(EBiome Biome) const { return m_biomeBootEnvironment; }
	UFUNCTION(BlueprintPure, Category = "Biome")
	ALevelGenBaseActor* GetBiomeLevelGen(EBiome Biome) const { return m_biomeLevelGen; }
	UFUNCTION(BlueprintPure, Category = "Biome")
	ULevelGenMapIngame* GetBiomeMap(EBiome Biome) const { return m_biomeMap; }
	UFUNCTION(BlueprintPure, Category = "Biome")
	UBiomeTransitionManager* GetBiomeTransitionManager() const { return BiomeTransitionManager; }
	EBiome GetPreviousBiome() const { return m_previousBiome; }

	// The first loaded configuration asset of the biome (derived kinds too), null for NoBiome.
	UFUNCTION(BlueprintPure, Category = "Biome")
	UBiomeConfig* GetBiomeConfigByBiome(EBiome Biome) const;

	UFUNCTION(BlueprintPure, Category = "Biome")
	EBootMode GetBootMode() { return GetAndCacheBootMode(); }
	// From the persistent level's name, computed once.
	EBootMode GetAndCacheBootMode();

	// The override configuration's biome when one is set, else from the save's story flags.
	UFUNCTION(BlueprintPure, Category = "Biome")
	EBiome GetRestartBiome() const;
	UFUNCTION(BlueprintPure, Category = "Biome")
	UBiomeConfig* GetRestartBiomeConfig() const { return GetBiomeConfigByBiome(GetRestartBiome()); }
	UFUNCTION(BlueprintCallable, Category = "Biome")
	void SetRestartBiome(EBiome NewRestartBiome);
	UFUNCTION(BlueprintCallable, Category = "Biome")
	void SetRestartBiomeConfig(UBiomeConfig* NewBiomeConfig) { OverrideRestartBiomeConfig = NewBiomeConfig; }
	void UpdateRestartBiome() { SetRestartBiome(GetRestartBiome()); }
	void UpdateRestartBiomeGameplayFlags_NonShippingOnly() {}

	UFUNCTION(BlueprintPure, Category = "Biome")
	static EBiome GetOverrideBiome() { return OverrideBiome; }
	UFUNCTION(BlueprintCallable, Category = "Biome")
	static void SetOverrideBiome(EBiome Biome) { OverrideBiome = Biome; }

	// Bound to every room streaming actor's OnRoomLoaded: the other timeline's objects go, then
	// the biome's materials are substituted.
	UFUNCTION()
	void LevelGenRoomPostLoadPostprocess(ALevelGenRoomStreamingActor* Room);
	void RemoveObjectsByTimeline(ALevelGenRoomStreamingActor* Room);
	void ApplyMaterialSubstitutions(ALevelGenRoomStreamingActor* Room, bool bSubstituteSurfaceTags = true);

	// The biome a level name begins with the prefix of ("AF_", "SW_" ...), NoBiome for none.
	UFUNCTION(BlueprintPure, Category = "Biome")
	static EBiome GuessBiomeFromName(const FString& Name);
	static EBiome GuessBiomeFromNameText(const TCHAR* Name);
	// The guess from the name of the context's level (an actor's), else of its world.
	UFUNCTION(BlueprintCallable, Category = "Biome")
	static EBiome GuessBiomeFromWorldName(const UObject* WorldContextObject);
	// The current biome when one is set, else the guess from the world's name.
	UFUNCTION(BlueprintPure, Category = "Biome")
	static EBiome GuessCurrentBiome(const UObject* WorldContextObject);

	UFUNCTION(BlueprintPure, Category = "Biome")
	static TArray<EBiome> GetAllBiomes();
	UFUNCTION(BlueprintPure, Category = "Biome")
	static TArray<FName> GetAllBiomeNames();
	UFUNCTION(BlueprintPure, Category = "Biome")
	static TArray<FString> GetAllBiomeNameStrings();
	UFUNCTION(BlueprintPure, Category = "Biome")
	static FName GetBiomeNameFromId(EBiome Id);
	// The biome's enumerator name, as "Swamp".
	UFUNCTION(BlueprintPure, Category = "Biome")
	static FString GetBiomeNameStringFromId(EBiome Id);
	// The biome whose enumerator name is Name, ignoring case; NoBiome for none.
	static EBiome GetBiomeIdFromNameString(const FString& Name);
	// The biome's name for menus and the map; the open tower shares the tower's, a biome
	// without one reads "<UNKNOWN: Name>".
	UFUNCTION(BlueprintPure, Category = "Biome")
	static FText GetBiomeDisplayNameFromId(EBiome Id);
	// The biome's shelter level ("Shelter_Swamp"); None for a biome without one (the towers).
	UFUNCTION(BlueprintPure, Category = "Biome")
	static FName GetBiomeLevelNameFromId(EBiome Id);
	// The biome of the other timeline, NoBiome for none.
	UFUNCTION(BlueprintPure, Category = "Biome")
	static EBiome GetTimetravelCounterpartBiome(EBiome Id);
	UFUNCTION(BlueprintPure, Category = "Biome")
	static FName GetPerBiomeComponentsTag() { return PerBiomeComponentsTag; }

	// Every biome's localisable name ("Menu" namespace, "Biome.*" keys); NoBiome's is empty.
	static const TMap<EBiome, FText> BiomeLevelDisplayNames;
	// The prefix its level names begin with, empty for none. The guess walks the map in
	// insertion order, so a shared prefix belongs to the first biome that has it.
	static const TMap<EBiome, FString> BiomeLevelPrefixes;
	static const TMap<EBiome, FName> m_biomeLevelNames;
	static const TMap<EBiome, EBiome> m_timetravelCounterpartBiomes;
	static const FName PerBiomeComponentsTag;
	static const FString PersistentLevelName_FastBootPrefix;
	static const FString PersistentLevelName_ShelterPrefix;
	static const FString PersistentLevelName_FTEST_ShelterPrefix;
	static const FString PersistentLevelName_Shelter_MainMenu;

	UPROPERTY(BlueprintAssignable, Transient, Category = "Biome")
	FBiomeChangedEvent OnBiomeChanged;

	UPROPERTY(BlueprintAssignable, Transient, Category = "Biome")
	FBiomeStateChangedEvent OnBiomeStateChanged;

	// 1: biome loader transitions; 2: biome transition manager transitions (boot environments);
	// any other value disables the paths that depend on it.
	UPROPERTY(Config, BlueprintReadOnly, Category = "Biome")
	int32 BiomeTransitionSystem_Version = 2;

	UPROPERTY(Transient)
	UBiomeTransitionManager* BiomeTransitionManager = nullptr;

	UPROPERTY(Transient)
	ALevelGenBaseActor* m_biomeLevelGen = nullptr;

	UPROPERTY(Transient)
	ULevelGenMapIngame* m_biomeMap = nullptr;

	// Declared for content; the restart reads OverrideRestartBiomeConfig and the story flags.
	UPROPERTY(BlueprintReadOnly, Category = "Biome")
	EBiome RestartBiome = EBiome::AlienForest;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Biome")
	UBiomeConfig* OverrideRestartBiomeConfig = nullptr;

protected:
	UPROPERTY(Transient)
	EBiome m_currentBiome = EBiome::NoBiome;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Biome")
	EBiome m_previousBiome = EBiome::NoBiome;

	UPROPERTY(Transient)
	EBiomeState m_currentBiomeState = EBiomeState::Incomplete;

	UPROPERTY(Transient)
	UBiomeBootEnvironment* m_biomeBootEnvironment = nullptr;

	UPROPERTY(Transient)
	UBiomeConfig* m_biomeConfig = nullptr;

private:
	// Completion of the generator's shutdown: runs the waiting callbacks.
	UFUNCTION()
	void OnLevelGenActorShutdown(ALevelGenBaseActor* LevelGen);
	// A request for a real biome becomes the override biome while one is set.
	static EBiome ApplyOverride(EBiome Requested);
	void RecordBiomeEntered(EBiome Biome);
	void BroadcastBiomeAndState();

	// While set, every change to a real biome goes to it instead.
	static EBiome OverrideBiome;

	TArray<TFunction<void()>> m_levelGenShutdownCallbacks;
	// The configuration each biome was last found by: asked every frame (the tower-mode test
	// behind the game tags and the minimap), and finding it walks every object. A config that
	// went, or whose biome changed, is looked up again.
	mutable TMap<EBiome, TWeakObjectPtr<UBiomeConfig>> m_biomeConfigsFound;
	bool m_bootModeCached = false;
	EBootMode m_bootMode = EBootMode::COUNT;
};
