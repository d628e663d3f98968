// The console command that dumps the loot tables.
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Pickups/LootManager.h"
#include "Game/Pickups/LootTable.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDevice.h"

namespace
{
	// "Corvain.Loot.Dump Group": the group's candidates for the world's current biome, in draw
	// order, with the record each is drawn by.
	void DumpLootGroup(const TArray<FString>& Args, UWorld* World, FOutputDevice& Ar)
	{
		// Without an argument Group is UNKNOWN, so the check below returns before Args[0] is
		// printed.
		const ECollectibleDropGroup Group = Args.Num() > 0 ? LootTable::FindDropGroup(Args[0]) : ECollectibleDropGroup::UNKNOWN;
		ULootManager* Loot = World != nullptr ? ULootManager::Get(World) : nullptr;
		if (Group == ECollectibleDropGroup::UNKNOWN || Loot == nullptr)
		{
			Ar.Logf(TEXT("Corvain.Loot.Dump: give a drop group (Enemy, LootBox, ...); a game instance must be running"));
			return;
		}
		// Has to come before FindCandidates, so that the lookup runs on an initialized manager.
		Loot->EnsureInitialized();
		const UBiomeManager* Biomes = UBiomeManager::Get(World);
		// Without a biome manager the header line names NoBiome; the value is only printed and
		// does not choose the candidates.
		const EBiome Biome = Biomes != nullptr ? Biomes->GetCurrentBiome() : EBiome::NoBiome;
		const FLootGroupCandidates* List = Loot->FindCandidates(Group);
		// A group without a list counts as 0 candidates, which also keeps the loop from touching
		// the null List.
		const int32 Count = List != nullptr ? List->Candidates.Num() : 0;
		Ar.Logf(TEXT("Loot %s in biome %s: %d candidates"), *Args[0], *StaticEnum<EBiome>()->GetNameStringByValue(static_cast<int64>(Biome)), Count);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			const FLootGroupCandidate& Candidate = List->Candidates[Index];
			// Each candidate must carry both its Group and its Entry, as both are dereferenced
			// here.
			const FLootTableGroup& Record = *Candidate.Group;
			// "used" is 1 when the entry's name is in the list's UsedEntries, otherwise 0.
			Ar.Logf(TEXT("  %s: class %s, weight %g, count %d..%d, price %d, probability %g, used %d"), *Candidate.Entry->Name.ToString(),
				*GetNameSafe(Candidate.Entry->ActorClass.Get()), Record.Weight, Record.MinCount, Record.MaxCount, Record.ShopPrice, Record.Probability,
				List->UsedEntries.Contains(Candidate.Entry->Name) ? 1 : 0);
		}
	}

	// This command type hands DumpLootGroup the caller's output device, so the dump goes there and
	// not to a log category.
	FAutoConsoleCommandWithWorldArgsAndOutputDevice LootDumpCommand(TEXT("Corvain.Loot.Dump"), TEXT("Prints a drop group's loot candidates for the current biome"),
		FConsoleCommandWithWorldArgsAndOutputDeviceDelegate::CreateStatic(&DumpLootGroup), ECVF_Cheat);
}
