// The biome manager's names: guesses from level names and conversions between ids and names.
#include "BiomeManager.h"

#include "Components/MeshComponent.h"
#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Environment/MaterialSubstitutionTable.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "GameFramework/Actor.h"

// Translates biome ids to and from names, level names and display texts through static tables, and
// adapts a loaded room to the current biome. A guess prefers the running manager's biome, then
// falls back to the world's name, whose opening characters are compared with the prefix table.
// Room work runs in two passes: objects tagged with the name of the counterpart biome go first,
// then materials and surface tags are substituted on what is left. Both passes read
// m_currentBiome, so it must be set before a room is processed. The lookups answer a missing entry
// with NoBiome or NAME_None instead of failing.
const TMap<EBiome, FText> UBiomeManager::BiomeLevelDisplayNames = {
	{EBiome::NoBiome, FText::GetEmpty()},
	{EBiome::AlienForest, NSLOCTEXT("Menu", "Biome.AlienForest", "ALIEN FOREST")},
	{EBiome::Swamp, NSLOCTEXT("Menu", "Biome.Swamp", "SWAMP")},
	{EBiome::Citadel, NSLOCTEXT("Menu", "Biome.Citadel", "CITADEL")},
	{EBiome::CrimsonDesert, NSLOCTEXT("Menu", "Biome.CrimsonDesert", "CRIMSON DESERT")},
	{EBiome::UnderwaterRuins, NSLOCTEXT("Menu", "Biome.UnderwaterRuins", "UNDERWATER RUINS")},
	{EBiome::CrimsonCity, NSLOCTEXT("Menu", "Biome.CrimsonCity", "CRIMSON CITY")},
	{EBiome::IceComplex, NSLOCTEXT("Menu", "Biome.IceComplex", "ICE COMPLEX")},
	{EBiome::CitadelPast, NSLOCTEXT("Menu", "Biome.CitadelPast", "CITADEL PAST")},
	{EBiome::ExcavationSite, NSLOCTEXT("Menu", "Biome.ExcavationSite", "EXCAVATION SITE")},
	{EBiome::Nightmare, NSLOCTEXT("Menu", "Biome.Nightmare", "NIGHTMARE")},
	{EBiome::AF_AprilDemo, NSLOCTEXT("Menu", "Biome.AF_AprilDemo", "ALIEN FOREST DEMO")},
	{EBiome::Debug_Minimal, NSLOCTEXT("Menu", "Biome.DebugMinimal", "DEBUG MINIMAL")},
	{EBiome::TimelessTower, NSLOCTEXT("Menu", "Biome.TimelessTower", "DUVAZAVO VUREV")},
	{EBiome::TimelessTower_Open, NSLOCTEXT("Menu", "Biome.TimelessTower_Open", "DUVAZAVO VUREV Open")},
};

// An empty prefix means the biome cannot be guessed from a level name. Both towers share TT_, and
// the guess stops at its first match, so such a name can never tell the two apart.
const TMap<EBiome, FString> UBiomeManager::BiomeLevelPrefixes = {
	{EBiome::NoBiome, TEXT("")},
	{EBiome::AlienForest, TEXT("AF_")},
	{EBiome::Swamp, TEXT("SW_")},
	{EBiome::Citadel, TEXT("CI_")},
	{EBiome::CrimsonDesert, TEXT("CD_")},
	{EBiome::UnderwaterRuins, TEXT("UR_")},
	{EBiome::CrimsonCity, TEXT("")},
	{EBiome::IceComplex, TEXT("IC_")},
	{EBiome::CitadelPast, TEXT("")},
	{EBiome::ExcavationSite, TEXT("")},
	{EBiome::Nightmare, TEXT("NM_")},
	{EBiome::AF_AprilDemo, TEXT("")},
	{EBiome::Debug_Minimal, TEXT("DM_")},
	{EBiome::TimelessTower, TEXT("TT_")},
	{EBiome::TimelessTower_Open, TEXT("TT_")},
};

// The towers have no shelter level.
const TMap<EBiome, FName> UBiomeManager::m_biomeLevelNames = {
	{EBiome::NoBiome, NAME_None},
	{EBiome::AlienForest, TEXT("Shelter_AlienForest")},
	{EBiome::Swamp, TEXT("Shelter_Swamp")},
	{EBiome::Citadel, TEXT("Shelter_Citadel")},
	{EBiome::CrimsonDesert, TEXT("Shelter_CrimsonDesert")},
	{EBiome::UnderwaterRuins, TEXT("Shelter_UnderwaterRuins")},
	{EBiome::CrimsonCity, TEXT("Shelter_CrimsonCity")},
	{EBiome::IceComplex, TEXT("Shelter_IceComplex")},
	{EBiome::CitadelPast, TEXT("Shelter_CitadelPast")},
	{EBiome::ExcavationSite, TEXT("Shelter_ExcavationSite")},
	{EBiome::Nightmare, TEXT("Shelter_Nightmare")},
	{EBiome::AF_AprilDemo, TEXT("Shelter_AlienForest_AprilDemo")},
	{EBiome::Debug_Minimal, TEXT("Shelter_Debug_Minimal")},
};

// NoBiome as a value means there is no counterpart. The pairs need not be mutual: AF_AprilDemo
// leads to Swamp, but Swamp leads back to AlienForest.
const TMap<EBiome, EBiome> UBiomeManager::m_timetravelCounterpartBiomes = {
	{EBiome::NoBiome, EBiome::NoBiome},
	{EBiome::AlienForest, EBiome::Swamp},
	{EBiome::Swamp, EBiome::AlienForest},
	{EBiome::Citadel, EBiome::NoBiome},
	{EBiome::CrimsonDesert, EBiome::IceComplex},
	{EBiome::UnderwaterRuins, EBiome::NoBiome},
	{EBiome::CrimsonCity, EBiome::NoBiome},
	{EBiome::IceComplex, EBiome::CrimsonDesert},
	{EBiome::CitadelPast, EBiome::NoBiome},
	{EBiome::ExcavationSite, EBiome::NoBiome},
	{EBiome::Nightmare, EBiome::NoBiome},
	{EBiome::AF_AprilDemo, EBiome::Swamp},
	{EBiome::Debug_Minimal, EBiome::NoBiome},
	{EBiome::TimelessTower, EBiome::TimelessTower_Open},
	{EBiome::TimelessTower_Open, EBiome::TimelessTower},
};

// An actor with this tag survives timeline removal, and its components are judged one by one by
// their own tags.
const FName UBiomeManager::PerBiomeComponentsTag = TEXT("BiomeComponents");
const FString UBiomeManager::PersistentLevelName_FastBootPrefix = TEXT("Boot");
const FString UBiomeManager::PersistentLevelName_ShelterPrefix = TEXT("Shelter_");
const FString UBiomeManager::PersistentLevelName_FTEST_ShelterPrefix = TEXT("FTEST_Shelter_");
const FString UBiomeManager::PersistentLevelName_Shelter_MainMenu = TEXT("MainMenu");

namespace
{
	// Every live actor of the room's loaded levels, collected first: handlers may destroy actors.
	TArray<AActor*> GetRoomActors(const ALevelGenRoomStreamingActor& Room)
	{
		TArray<AActor*> Actors;
		for (const FLevelChunk& Chunk : Room.StreamingHandles)
		{
			// A chunk whose full level is missing or not loaded yet adds nothing, so a call made
			// too early sees only part of the room.
			const ULevel* Level = IsValid(Chunk.FullLevel) ? Chunk.FullLevel->GetLoadedLevel() : nullptr;
			if (!IsValid(Level))
			{
				continue;
			}
			for (AActor* Actor : Level->Actors)
			{
				// A level's actor array can hold null entries and actors already being destroyed.
				if (IsValid(Actor))
				{
					Actors.Add(Actor);
				}
			}
		}
		return Actors;
	}

	bool AffectsBiome(const AMaterialSubstitutionTable& Table, EBiome Biome)
	{
		return Table.AffectedBiomes.Contains(Biome);
	}
}

EBiome UBiomeManager::GuessBiomeFromName(const FString& Name)
{
	return GuessBiomeFromNameText(*Name);
}

// Ignores case and compares only the opening characters: "sw_Hall" gives Swamp through its first
// three. A prefix further in does not count, so "Shelter_Swamp" gives NoBiome.
EBiome UBiomeManager::GuessBiomeFromNameText(const TCHAR* Name)
{
	for (const TPair<EBiome, FString>& Entry : BiomeLevelPrefixes)
	{
		// Comparing zero characters always reports a match, so without the empty check the first
		// biome with an empty prefix would claim every name that reached it.
		if (!Entry.Value.IsEmpty() && FCString::Strnicmp(Name, *Entry.Value, SIZE_T(Entry.Value.Len())) == 0)
		{
			return Entry.Key;
		}
	}
	return EBiome::NoBiome;
}

// The name is read into a buffer of the stack: loot decisions and game tags ask on every call.
EBiome UBiomeManager::GuessBiomeFromWorldName(const UObject* WorldContextObject)
{
	// A streamed level's outer is the world of its own map, while the actor's GetWorld is the
	// world it plays in. Going through the level gives the name of the room's map, which carries
	// the prefix.
	const AActor* Actor = Cast<AActor>(WorldContextObject);
	const ULevel* Level = Actor ? Actor->GetLevel() : nullptr;
	const UWorld* World = Level ? Cast<UWorld>(Level->GetOuter()) : nullptr;
	// Objects that are not actors, and actors without a usable level, fall back to the world they
	// run in.
	if (World == nullptr)
	{
		World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	}
	if (World == nullptr)
	{
		return EBiome::NoBiome;
	}
	TCHAR Name[NAME_SIZE];
	World->GetFName().ToString(Name, NAME_SIZE);
	return GuessBiomeFromNameText(Name);
}

EBiome UBiomeManager::GuessCurrentBiome(const UObject* WorldContextObject)
{
	const UBiomeManager* Manager = Get(WorldContextObject);
	// NoBiome and COUNT both count as "not set", and only then is the name consulted.
	if (Manager != nullptr && Manager->m_currentBiome != EBiome::NoBiome && Manager->m_currentBiome != EBiome::COUNT)
	{
		return Manager->m_currentBiome;
	}
	if (IsValid(WorldContextObject) && IsValid(WorldContextObject->GetWorld()))
	{
		return GuessBiomeFromWorldName(WorldContextObject);
	}
	return EBiome::NoBiome;
}

// Gives the bare enumerator name, such as "Swamp", or an empty string for a value the enum lacks.
// RemoveObjectsByTimeline compares these names with tags on actors and components, so renaming an
// enumerator also changes which tags match.
FString UBiomeManager::GetBiomeNameStringFromId(EBiome Id)
{
	return StaticEnum<EBiome>()->GetNameStringByValue(static_cast<int64>(Id));
}

// Unknown text gives NoBiome, just as the text "NoBiome" does, so the result alone does not show
// whether the name was recognised.
EBiome UBiomeManager::GetBiomeIdFromNameString(const FString& Name)
{
	for (const EBiome Candidate : GetAllBiomes())
	{
		if (GetBiomeNameStringFromId(Candidate).Equals(Name, ESearchCase::IgnoreCase))
		{
			return Candidate;
		}
	}
	return EBiome::NoBiome;
}

FName UBiomeManager::GetBiomeNameFromId(EBiome Id)
{
	return FName(*GetBiomeNameStringFromId(Id));
}

// Relies on the enumerators running from zero up to COUNT without gaps. COUNT itself is left out.
TArray<EBiome> UBiomeManager::GetAllBiomes()
{
	TArray<EBiome> Biomes;
	for (uint8 Value = 0; Value < static_cast<uint8>(EBiome::COUNT); ++Value)
	{
		Biomes.Add(static_cast<EBiome>(Value));
	}
	return Biomes;
}

TArray<FName> UBiomeManager::GetAllBiomeNames()
{
	TArray<FName> Names;
	for (const EBiome Biome : GetAllBiomes())
	{
		Names.Add(GetBiomeNameFromId(Biome));
	}
	return Names;
}

TArray<FString> UBiomeManager::GetAllBiomeNameStrings()
{
	TArray<FString> Names;
	for (const EBiome Biome : GetAllBiomes())
	{
		Names.Add(GetBiomeNameStringFromId(Biome));
	}
	return Names;
}

FName UBiomeManager::GetBiomeLevelNameFromId(EBiome Id)
{
	const FName* Name = m_biomeLevelNames.Find(Id);
	return Name ? *Name : NAME_None;
}

EBiome UBiomeManager::GetTimetravelCounterpartBiome(EBiome Id)
{
	const EBiome* Counterpart = m_timetravelCounterpartBiomes.Find(Id);
	return Counterpart ? *Counterpart : EBiome::NoBiome;
}

// Removal comes first so that no substitution is spent on objects about to go: destroyed actors no
// longer pass the validity check when the room's actors are collected again.
void UBiomeManager::LevelGenRoomPostLoadPostprocess(ALevelGenRoomStreamingActor* Room)
{
	RemoveObjectsByTimeline(Room);
	ApplyMaterialSubstitutions(Room, true);
}

void UBiomeManager::RemoveObjectsByTimeline(ALevelGenRoomStreamingActor* Room)
{
	if (!IsValid(Room))
	{
		return;
	}
	// In Swamp this is "AlienForest", so whatever is tagged for the forest goes. A biome without a
	// counterpart yields the tag "NoBiome".
	const FName OtherTimeline = GetBiomeNameFromId(GetTimetravelCounterpartBiome(m_currentBiome));
	TArray<AActor*> Doomed;
	for (AActor* Actor : GetRoomActors(*Room))
	{
		if (Actor->ActorHasTag(PerBiomeComponentsTag))
		{
			// Works on a separate array because destroying a component takes it out of the actor's
			// own collection.
			const TArray<UActorComponent*> Components = Actor->GetComponents();
			for (UActorComponent* Component : Components)
			{
				if (IsValid(Component) && Component->ComponentHasTag(OtherTimeline))
				{
					Component->DestroyComponent(false);
				}
			}
		}
		else if (Actor->ActorHasTag(OtherTimeline))
		{
			// Reached only by actors without the per-biome tag: an actor with both tags stays and
			// loses just its matching components.
			Doomed.Add(Actor);
		}
	}
	for (AActor* Actor : Doomed)
	{
		Actor->Destroy();
	}
}

// Gathers the tables that apply to the current biome, orders them, then runs each material slot
// through all of them in turn. Surface tags follow only when requested.
void UBiomeManager::ApplyMaterialSubstitutions(ALevelGenRoomStreamingActor* Room, bool bSubstituteSurfaceTags)
{
	UWorld* World = IsValid(Room) ? Room->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return;
	}
	TArray<AMaterialSubstitutionTable*> Tables;
	for (TActorIterator<AMaterialSubstitutionTable> It(World); It; ++It)
	{
		// Tables elsewhere in the world take part only if they are marked global.
		if (IsValid(*It) && It->IsGlobal && AffectsBiome(**It, m_currentBiome))
		{
			Tables.Add(*It);
		}
	}
	const TArray<AActor*> RoomActors = GetRoomActors(*Room);
	for (AActor* Actor : RoomActors)
	{
		AMaterialSubstitutionTable* Table = Cast<AMaterialSubstitutionTable>(Actor);
		// A table standing in the room itself takes part without the global mark.
		if (Table != nullptr && AffectsBiome(*Table, m_currentBiome))
		{
			Tables.Add(Table);
		}
	}
	if (Tables.Num() == 0)
	{
		return;
	}
	// Order decides the result because mappings chain. If order 1 maps A to B and order 2 maps B
	// to C, a slot with A ends at C; with the orders swapped it ends at B. The sort is not stable,
	// so tables with equal MappingOrder have no dependable sequence.
	Tables.Sort([](const AMaterialSubstitutionTable& A, const AMaterialSubstitutionTable& B) { return A.MappingOrder < B.MappingOrder; });
	TArray<UMeshComponent*> Meshes;
	for (AActor* Actor : RoomActors)
	{
		Actor->GetComponents(Meshes);
		bool bChanged = false;
		for (UMeshComponent* Mesh : Meshes)
		{
			for (int32 Slot = 0; Slot < Mesh->GetNumMaterials(); ++Slot)
			{
				// Read again per table, so a later table maps an earlier one's result.
				for (const AMaterialSubstitutionTable* Table : Tables)
				{
					if (UMaterialInterface* const* Mapped = Table->MaterialSubstitutionTable.Find(Mesh->GetMaterial(Slot)))
					{
						Mesh->SetMaterial(Slot, *Mapped);
						bChanged = true;
					}
				}
			}
		}
		// An actor on which no table matched a material keeps its surface tags, even if a table
		// lists them.
		if (!bSubstituteSurfaceTags || !bChanged)
		{
			continue;
		}
		TArray<UPrimitiveComponent*> Primitives;
		Actor->GetComponents(Primitives);
		for (UPrimitiveComponent* Primitive : Primitives)
		{
			// The tag is taken by reference and rewritten in place, so tags chain through the
			// tables as materials do. This covers every primitive of the actor, not only the
			// meshes whose material changed.
			for (FName& Tag : Primitive->ComponentTags)
			{
				for (const AMaterialSubstitutionTable* Table : Tables)
				{
					if (const FName* Mapped = Table->SurfaceTagSubstitutionTable.Find(Tag))
					{
						Tag = *Mapped;
					}
				}
			}
		}
	}
}

FText UBiomeManager::GetBiomeDisplayNameFromId(EBiome Biome)
{
	// Both towers are shown under one name.
	const EBiome Named = Biome == EBiome::TimelessTower_Open ? EBiome::TimelessTower : Biome;
	if (const FText* DisplayName = BiomeLevelDisplayNames.Find(Named))
	{
		return *DisplayName;
	}
	// An id without an entry shows up visibly as unknown, whereas NoBiome has an entry and gives
	// empty text.
	return FText::FromString(FString::Printf(TEXT("<UNKNOWN: %s>"), *GetBiomeNameStringFromId(Biome)));
}
