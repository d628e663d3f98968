// The console command that enters a biome.
#include "Engine/World.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeLog.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "Game/Debug/BiomeBootWait.h"
#include "HAL/IConsoleManager.h"
#include "UObject/UObjectGlobals.h"


namespace
{
	// A loaded configuration of the biome, else the content's "/Game/Biomes/BC_<Biome>".
	UBiomeConfig* FindConfig(const UBiomeManager& BiomeManager, EBiome Wanted)
	{
		// A configuration already in memory wins, so the naming rule below matters only for biomes
		// not loaded yet.
		if (UBiomeConfig* Loaded = BiomeManager.GetBiomeConfigByBiome(Wanted))
		{
			return Loaded;
		}
		// An object path repeats the asset's name after the dot: the name Swamp gives
		// "/Game/Biomes/BC_Swamp.BC_Swamp".
		const FString Name = TEXT("BC_") + UBiomeManager::GetBiomeNameStringFromId(Wanted);
		UBiomeConfig* Config = LoadObject<UBiomeConfig>(nullptr, *FString::Printf(TEXT("/Game/Biomes/%s.%s"), *Name, *Name));
		// The asset was found by its name alone, so its own Biome field has to agree; a mismatch
		// counts as no configuration.
		return Config != nullptr && Config->Biome == Wanted ? Config : nullptr;
	}

	void EnterBiome(UWorld& World, EBiome Target)
	{
		UBiomeManager* BiomeManager = UBiomeManager::Get(&World);
		// Without a manager both pointers stay null, so the one test below covers a missing
		// manager, transition manager or configuration.
		UBiomeTransitionManager* Transitions = BiomeManager != nullptr ? BiomeManager->GetBiomeTransitionManager() : nullptr;
		UBiomeConfig* Config = BiomeManager != nullptr ? FindConfig(*BiomeManager, Target) : nullptr;
		if (Transitions == nullptr || Config == nullptr)
		{
			UE_LOG(Biomes, Warning, TEXT("Quillark.Biome.Enter: no configuration of %s"), *UBiomeManager::GetBiomeNameStringFromId(Target));
			return;
		}
		const EEnterBiome_Async_Result Result = Transitions->EnterBiome_Async(Config, EBiomeTransitionType::Teleport, NAME_None);
		UE_LOG(Biomes, Log, TEXT("Entering %s by teleport: %s"), *UBiomeManager::GetBiomeNameStringFromId(Target), *UEnum::GetValueAsString(Result));
	}

	// "Quillark.Biome.Enter <Biome>": teleports the players into the biome once the running one
	// has booted (asked for at start, it waits for that).
	void EnterBiomeCommand(const TArray<FString>& Args, UWorld* World)
	{
		// No argument, or more than one, becomes NoBiome and ends in the same warning as a name
		// the lookup answers with NoBiome.
		const EBiome Target = Args.Num() == 1 ? UBiomeManager::GetBiomeIdFromNameString(Args[0]) : EBiome::NoBiome;
		if (World == nullptr || Target == EBiome::NoBiome)
		{
			UE_LOG(Biomes, Warning, TEXT("Quillark.Biome.Enter: give one biome name, such as Swamp"));
			return;
		}
		// The step may run many frames after the command returned, so it captures only the enum
		// value and takes the world it is handed; managers and configuration are looked up then.
		BiomeBootWait::RunOnceBooted(*World, [Target](UWorld& Live) { EnterBiome(Live, Target); });
	}

	FAutoConsoleCommandWithWorldAndArgs BiomeEnterCommand(TEXT("Quillark.Biome.Enter"), TEXT("Teleports the players into another biome"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&EnterBiomeCommand), ECVF_Default);
}
