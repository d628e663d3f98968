/*
 * Settles a room's single-variation dressing before its sublevels load, then answers for each
 * level whether it loads. PrepareForLevelLoads_Implementation_cpp has to run first: it adds
 * entries for unlisted dressing levels and may change the choice, which ShouldLoadLevel_cpp only
 * reads. The entries in SublevelDressings are looked up by level name, and candidate lists are
 * filtered copies of them. The choice and its flags last between loads and travel through the save
 * record.
 */
#include "Game/LevelGen/LevelGenRoomSublevelSelectorBase.h"

#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenLog.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"

#include <bit>

namespace
{
	// rand() (0 to 32767) scaled to 0 to 100.
	constexpr float RollScale = 0.0030518509f;
	// The weighted list keeps this many entries in the call's own storage (five dressings at 1.0).
	constexpr int32 InlineWeightedEntries = 500;

	bool ContainsIgnoringCase(const TArray<FString>& Names, const FString& Name)
	{
		return Names.ContainsByPredicate([&Name](const FString& Candidate) { return Candidate.Equals(Name, ESearchCase::IgnoreCase); });
	}
}

const FLevelDressing* ULevelGenRoomSublevelSelectorBase::FindDressing(const FString& LevelName) const
{
	// The pointer leads into SublevelDressings, so it must not be held across an append, which can
	// move the entries.
	return SublevelDressings.FindByPredicate([&LevelName](const FLevelDressing& Dressing) { return Dressing == LevelName; });
}

TArray<FString> ULevelGenRoomSublevelSelectorBase::GetAllSublevelDressingStrings() const
{
	TArray<FString> Names;
	for (const FLevelDressing& Dressing : SublevelDressings)
	{
		Names.Add(Dressing.LevelName);
	}
	return Names;
}

EBiome ULevelGenRoomSublevelSelectorBase::GetCurrentBiome() const
{
	// Without an owner or a biome manager the biome is NoBiome, and the entries are filtered
	// against that.
	const UBiomeManager* Biomes = OwningStreamingActor != nullptr ? UBiomeManager::Get(OwningStreamingActor) : nullptr;
	return Biomes != nullptr ? Biomes->GetCurrentBiome() : EBiome::NoBiome;
}

TArray<FLevelDressing> ULevelGenRoomSublevelSelectorBase::GetAllowedSublevelDressings() const
{
	const EBiome Biome = GetCurrentBiome();
	TArray<FLevelDressing> Allowed;
	for (const FLevelDressing& Dressing : SublevelDressings)
	{
		if (Dressing.IsCorrectBiome(Biome) && Dressing.AreFlagConditionsMet(this))
		{
			Allowed.Add(Dressing);
		}
	}
	return Allowed;
}

bool ULevelGenRoomSublevelSelectorBase::ShouldLoadLevel_cpp(const FString& LevelName, int32 NumTimesRoomLoaded) const
{
	const FLevelDressing* Dressing = FindDressing(LevelName);
	if (Dressing == nullptr)
	{
		// A level without an entry is not a dressing, so it loads regardless of biome and choice.
		return true;
	}
	switch (Dressing->DressingType)
	{
	case EDressingType::SingleVariation:
		// Nothing is rolled here, so repeated questions about a level agree with the choice made
		// at preparation.
		return SelectedSingleVariationSublevelDressing == LevelName;
	case EDressingType::AlwaysLoadInAllowedBiomes:
		// Only the biome counts for this type; the flag conditions are not consulted, unlike for
		// multi-variations.
		return Dressing->IsCorrectBiome(GetCurrentBiome());
	case EDressingType::MultiVariation:
		return GetAllowedSublevelDressings().Contains(*Dressing);
	default:
		return true;
	}
}

void ULevelGenRoomSublevelSelectorBase::PrepareForLevelLoads_Implementation_cpp()
{
	const TArray<FLevelChunk>* Chunks = IsValid(OwningStreamingActor) ? &OwningStreamingActor->GetAllLevels() : nullptr;
	DefaultLevelName = Chunks != nullptr && Chunks->Num() > 0 ? (*Chunks)[0].LevelName : FString();
	// This has to come before the allowed list is built, so that new entries are in it, and before
	// the skip below, so that a restored room gets them too.
	CheckForUndefinedTimeTravelDressings();
	if (bSkipNextSelection)
	{
		// The flag is spent at once: the restored choice survives this preparation, and the
		// following one selects by the usual rules.
		bSkipNextSelection = false;
		return;
	}
	const TArray<FLevelDressing> Allowed = GetAllowedSublevelDressings();
	if (DressingSelectionMethod == EDressingSelectionMethod::OncePerBiome)
	{
		if (bSublevelSelected)
		{
			return;
		}
		// Set before the list and the roll are looked at, so an empty list or a failed roll also
		// uses up the one attempt until the next reset.
		bSublevelSelected = true;
	}
	if (Allowed.Num() == 0)
	{
		return;
	}
	// With three allowed dressings, all single variations and all used, the used list shrinks to
	// the last choice and the next one comes from the other two.
	if (bDifferentRoomEachLoad && Allowed.Num() == UsedDressings.Num())
	{
		UsedDressings.Empty();
		// The last one stays marked, so the same variation never comes twice in a row.
		if (!SelectedSingleVariationSublevelDressing.IsEmpty())
		{
			UsedDressings.Add(SelectedSingleVariationSublevelDressing.LevelName);
		}
	}
	const float Roll = static_cast<float>(FMath::Rand()) * RollScale;
	// A random value of 16384 gives a roll of about 50, which fails a chance of 25 and passes one
	// of 75. A failed roll also clears the previous choice, so the room then loads without a
	// single variation.
	if (Roll > DressingSelectionChance)
	{
		SelectedSingleVariationSublevelDressing = FLevelDressing();
		return;
	}
	const int32 Index = GetNextSingleVariationSublevelDressingIndex();
	// A choice already in place, such as one made through SetSelectedDressing, is replaced at
	// every load but kept under OncePerBiome.
	const bool bChooses = DressingSelectionMethod == EDressingSelectionMethod::EveryRoomLoad
		|| (DressingSelectionMethod == EDressingSelectionMethod::OncePerBiome && SelectedSingleVariationSublevelDressing.IsEmpty());
	if (Index != INDEX_NONE && bChooses)
	{
		SetSelectedDressing(SublevelDressings[Index].LevelName);
	}
}

TArray<FLevelDressing> ULevelGenRoomSublevelSelectorBase::GetUnusedSingleVariationSublevelDressings() const
{
	TArray<FLevelDressing> Singles = GetAllowedSublevelDressings().FilterByPredicate([](const FLevelDressing& Dressing) { return Dressing.DressingType == EDressingType::SingleVariation; });
	// Preparation counts allowed dressings of all types, so a room that also has other types can
	// arrive here with its single variations used up. With two of them, both used, the one that is
	// not the current choice is offered again.
	if (Singles.Num() == UsedDressings.Num())
	{
		return Singles.FilterByPredicate([this](const FLevelDressing& Dressing) { return Dressing != SelectedSingleVariationSublevelDressing; });
	}
	return Singles.FilterByPredicate([this](const FLevelDressing& Dressing) { return !ContainsIgnoringCase(UsedDressings, Dressing.LevelName); });
}

int32 ULevelGenRoomSublevelSelectorBase::GetNextSingleVariationSublevelDressingIndex() const
{
	const TArray<FLevelDressing> Candidates = bDifferentRoomEachLoad
		? GetUnusedSingleVariationSublevelDressings()
		: GetAllowedSublevelDressings().FilterByPredicate([](const FLevelDressing& Dressing) { return Dressing.DressingType == EDressingType::SingleVariation; });
	if (Candidates.Num() == 0)
	{
		return INDEX_NONE;
	}
	// Challenge mode goes by weight even when bRandomDressing is off, because the seed that
	// depends on the room is applied there.
	if (bRandomDressing || UCorvainGameplayStatics::IsChallengeMode(this))
	{
		return ChooseByWeight(Candidates);
	}
	for (const FLevelDressing& Candidate : Candidates)
	{
		if (Candidate.DressingType != EDressingType::AlwaysLoadInAllowedBiomes && !(bDifferentRoomEachLoad && ContainsIgnoringCase(UsedDressings, Candidate.LevelName)))
		{
			// The candidates are copies from a filtered list, so the position has to be found
			// again in SublevelDressings, which the caller indexes. The first fitting entry wins,
			// so list order is the order of use.
			return SublevelDressings.IndexOfByPredicate([&Candidate](const FLevelDressing& Dressing) { return Dressing == Candidate; });
		}
	}
	return INDEX_NONE;
}

int32 ULevelGenRoomSublevelSelectorBase::ChooseByWeight(const TArray<FLevelDressing>& Candidates) const
{
	TArray<const FString*, TInlineAllocator<InlineWeightedEntries>> Weighted;
	for (const FLevelDressing& Candidate : Candidates)
	{
		const FLevelDressing* Entry = FindDressing(Candidate.LevelName);
		// Each hundredth of weight is one entry in the draw: weights of 1.0 and 0.5 give 100 and
		// 50 entries, so the first is drawn about two times in three. The cast cuts off fractions,
		// so a weight below 0.01 gives no entry and cannot be drawn.
		const int32 Copies = static_cast<int32>(100.f * (Entry != nullptr ? Entry->OccurrenceWeight : 0.f));
		for (int32 Copy = 0; Copy < Copies; ++Copy)
		{
			Weighted.Add(&Candidate.LevelName);
		}
	}
	// Drawn always; a challenge run replaces it by a seed from the room's actor, so the same room
	// chooses the same dressing every time.
	uint32 Seed = static_cast<uint32>(UCorvainHelperLibrary::GetFullRandomInt());
	if (UCorvainGameplayStatics::IsChallengeMode(this))
	{
		// The seed depends on the actor's name, so renaming a room's actor can change its
		// challenge dressing. Rooms without a valid owner share one seed.
		Seed = GetTypeHash(IsValid(OwningStreamingActor) ? OwningStreamingActor->GetName() : FString(TEXT("<no streaming actor>")));
	}
	// One step of a linear congruential generator; the arithmetic is unsigned because it relies on
	// wrapping at 32 bits.
	Seed = Seed * 196314165u + 907633515u;
	// The top 23 bits become the mantissa under the exponent of 1.0. A seed of 0x80000000 gives
	// 0x3FC00000, which is 1.5, and so a fraction of 0.5.
	const uint32 Mantissa = 0x3F800000u | (Seed >> 9);
	// A float in [1, 2) from the stream's high bits, less 1, as the engine's random stream forms it.
	const float Fraction = std::bit_cast<float>(Mantissa) - 1.f;
	// Needed before the pick below, whose upper limit would be -1 for an empty list.
	if (Weighted.Num() == 0)
	{
		return INDEX_NONE;
	}
	// A fraction of 0.5 over 150 entries picks index 75; the limit guards against the product
	// rounding up to the count.
	const FString& Chosen = *Weighted[FMath::Min(static_cast<int32>(Fraction * Weighted.Num()), Weighted.Num() - 1)];
	return SublevelDressings.IndexOfByPredicate([&Chosen](const FLevelDressing& Dressing) { return Dressing == Chosen; });
}

void ULevelGenRoomSublevelSelectorBase::SetSelectedDressing(const FString& LevelName)
{
	// An empty or unknown name leaves the current choice as it is.
	if (const FLevelDressing* Dressing = !LevelName.IsEmpty() ? FindDressing(LevelName) : nullptr)
	{
		SelectedSingleVariationSublevelDressing = *Dressing;
	}
	if (bDifferentRoomEachLoad)
	{
		UsedDressings.Add(LevelName);
	}
}

void ULevelGenRoomSublevelSelectorBase::CheckForUndefinedTimeTravelDressings()
{
	if (!IsValid(OwningStreamingActor))
	{
		return;
	}
	for (const FLevelChunk& Chunk : OwningStreamingActor->GetAllLevels())
	{
		// An entry added at an earlier preparation is found here, so repeated preparations do not
		// add it twice.
		if (FindDressing(Chunk.LevelName) == nullptr && IsTimeTravelDressing(Chunk.LevelName))
		{
			MakeDummyTimeTravelLevelDressing(Chunk.LevelName);
		}
	}
}

bool ULevelGenRoomSublevelSelectorBase::IsTimeTravelDressing(const FString& LevelName)
{
	return LevelName.Contains(TEXT("_Dressing"), ESearchCase::IgnoreCase);
}

void ULevelGenRoomSublevelSelectorBase::MakeDummyTimeTravelLevelDressing(const FString& LevelName)
{
	// The mask has one bit, at the position of the biome's value: a value of 3 gives 8. The
	// remainder keeps the shift below the 32 bits of the integer.
	FLevelDressing& Dressing = SublevelDressings.Emplace_GetRef(LevelName, 1 << (static_cast<int32>(GetBiomeTagFromLevelname(LevelName)) % 32));
	// This type loads by biome alone, so an added entry never competes for the single-variation
	// choice.
	Dressing.DressingType = EDressingType::AlwaysLoadInAllowedBiomes;
}

EBiome ULevelGenRoomSublevelSelectorBase::GetBiomeTagFromLevelname(const FString& LevelName)
{
	struct FMarker
	{
		const TCHAR* Text;
		EBiome Biome;
	};
	static const FMarker Markers[] = {{TEXT("AF_"), EBiome::AlienForest}, {TEXT("SW_"), EBiome::Swamp}, {TEXT("CI_"), EBiome::Citadel}, {TEXT("IC_"), EBiome::IceComplex},
		{TEXT("CD_"), EBiome::CrimsonDesert}, {TEXT("UR_"), EBiome::UnderwaterRuins}, {TEXT("TT_"), EBiome::TimelessTower}};
	// The first marker found anywhere in the name wins, so a name with both AF_ and SW_ counts as
	// AlienForest, and table order matters.
	for (const FMarker& Marker : Markers)
	{
		if (LevelName.Contains(Marker.Text, ESearchCase::IgnoreCase))
		{
			return Marker.Biome;
		}
	}
	return EBiome::NoBiome;
}

void ULevelGenRoomSublevelSelectorBase::LoadSublevelSelectorDataFromSaveGame(TMap<int32, FSublevelSelectorSaveData>& Data)
{
	Super::LoadSublevelSelectorDataFromSaveGame(Data);
	const FSublevelSelectorSaveData* Record = IsValid(OwningStreamingActor) ? Data.Find(OwningStreamingActor->RoomIndex) : nullptr;
	if (Record == nullptr)
	{
		return;
	}
	// A saved dressing this room does not have would leave the room undressed at its next load:
	// the room chooses afresh instead.
	if (!Record->SelectedSublevelDressing.IsEmpty() && FindDressing(Record->SelectedSublevelDressing.LevelName) == nullptr)
	{
		UE_LOG(LevelGen, Warning, TEXT("Resume: saved dressing %s is not one of room %d's, chosen afresh"), *Record->SelectedSublevelDressing.LevelName,
			OwningStreamingActor->RoomIndex);
		// The choice and both flags keep their present values; the selected levels restored by the
		// parent class stay.
		return;
	}
	SelectedSingleVariationSublevelDressing = Record->SelectedSublevelDressing;
	bSublevelSelected = Record->bSublevelSelected;
	// A room saved while loaded has to come back with the same dressing, so its next preparation
	// must not roll again.
	bSkipNextSelection = Record->bLevelWasLoaded;
}

void ULevelGenRoomSublevelSelectorBase::SaveSublevelSelectorDataToSaveGame(TMap<int32, FSublevelSelectorSaveData>& Data)
{
	// The parent's save goes first because it creates the record that the lookup below only finds.
	Super::SaveSublevelSelectorDataToSaveGame(Data);
	if (FSublevelSelectorSaveData* Record = IsValid(OwningStreamingActor) ? Data.Find(OwningStreamingActor->RoomIndex) : nullptr)
	{
		Record->SelectedSublevelDressing = SelectedSingleVariationSublevelDressing;
		Record->bSublevelSelected = bSublevelSelected;
	}
}

void ULevelGenRoomSublevelSelectorBase::Reset()
{
	Super::Reset();
	SelectedSingleVariationSublevelDressing = FLevelDressing();
	// Clearing this allows a new selection under OncePerBiome.
	bSublevelSelected = false;
	UsedDressings.Empty();
}
