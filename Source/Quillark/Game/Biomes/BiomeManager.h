#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "BiomeTypes.h"
#include "BiomeManager.generated.h"

class ALevelGenBaseActor;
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
};

// How a level boots, from its name.
UENUM(BlueprintType)
enum class EBootMode : uint8
{
	SingleRoomPIE = 0,
	Shelter = 1,
	FastBoot = 2,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FBiomeChangedEvent, EBiome, NewBiome);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FBiomeStateChangedEvent, EBiome, Biome, EBiomeState, NewBiomeState);

// The biome the level is in and the state of that biome; owned by the game state.
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API UBiomeManager : public UActorComponent
{
	GENERATED_BODY()

public:
	// The game state's biome manager, or null.
	static UBiomeManager* Get(const UObject* WorldContextObject);
	// The current biome's in-game map, or null.
	static ULevelGenMapIngame* GetCurrentBiomeMap(const UObject* WorldContextObject);

	EBootMode GetAndCacheBootMode();

	// The biome a level name begins with the prefix of ("AF_", "SW_" ...), NoBiome for none.
	static EBiome GuessBiomeFromName(const FString& Name);
	// The guess from the name of the context's level (an actor's), else of its world.
	static EBiome GuessBiomeFromWorldName(const UObject* WorldContextObject);
	// The current biome when one is set, else the guess from the world's name.
	static EBiome GuessCurrentBiome(const UObject* WorldContextObject);
	// The biome's enumerator name, as "Swamp".
	static FString GetBiomeNameStringFromId(EBiome Biome);
	// The biome's name for menus and the map; the open tower shares the tower's, a biome
	// without one reads "<UNKNOWN: Name>".
	UFUNCTION(BlueprintPure, Category = "Biome")
	static FText GetBiomeDisplayNameFromId(EBiome Biome);

	// Every biome's localisable name ("Menu" namespace, "Biome.*" keys); NoBiome's is empty.
	static const TMap<EBiome, FText> BiomeLevelDisplayNames;
	// The prefix its level names begin with, empty for none. The guess walks the map in
	// insertion order, so a shared prefix belongs to the first biome that has it.
	static const TMap<EBiome, FString> BiomeLevelPrefixes;
	// The level name of the shelter's main menu, which boots as the shelter.
	static const FString PersistentLevelName_Shelter_MainMenu;
	void Initialize(UBiomeTransitionManager* InTransitionManager);

	EBiome GetCurrentBiome() const { return CurrentBiome; }
	EBiomeState GetCurrentBiomeState() const { return CurrentBiomeState; }

	// Enters a biome (or NoBiome) and tells the listeners.
	void SetCurrentBiome(EBiome NewBiome);
	// Moves the current biome to a new state and tells the listeners.
	void SetCurrentBiomeState(EBiomeState NewState);
	void SetCurrentBiomeStateToRunning(ALevelGenBaseActor* LevelGen_Sink);
	// The map the current biome plays on and the actor that made it.
	void SetCurrentBiomeMap(ULevelGenMapIngame* Map, ALevelGenBaseActor* LevelGen);

	// The biome and biome configuration the next restart goes to.
	EBiome GetRestartBiome() const { return RestartBiome; }
	void SetRestartBiome(EBiome Biome) { RestartBiome = Biome; }
	void SetRestartBiomeConfig(UBiomeConfig* Config);
	// The configuration of a biome among BiomeConfigs, or null.
	UBiomeConfig* GetBiomeConfigByBiome(EBiome Biome) const;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Biome")
	TArray<UBiomeConfig*> BiomeConfigs;

	UPROPERTY(BlueprintAssignable, Category = "Biome")
	FBiomeChangedEvent OnBiomeChanged;

	UPROPERTY(BlueprintAssignable, Category = "Biome")
	FBiomeStateChangedEvent OnBiomeStateChanged;

	// 1: biome loader transitions; 2: biome transition manager transitions.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Biome")
	int32 BiomeTransitionSystem_Version = 2;

	UPROPERTY(Transient)
	ALevelGenBaseActor* m_biomeLevelGen = nullptr;

	UPROPERTY(Transient)
	ULevelGenMapIngame* m_biomeMap = nullptr;

	UPROPERTY(Transient)
	UBiomeTransitionManager* TransitionManager = nullptr;

protected:
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Biome")
	EBiome CurrentBiome = EBiome::NoBiome;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Biome")
	EBiomeState CurrentBiomeState = EBiomeState::Incomplete;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Biome")
	EBiome RestartBiome = EBiome::NoBiome;

private:
	bool bBootModeCached = false;
	EBootMode CachedBootMode = EBootMode::SingleRoomPIE;
};
