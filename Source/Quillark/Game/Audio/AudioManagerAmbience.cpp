// The audio manager's ambience loads and the rooms that need no map: the chain of asynchronous
// preloads before a biome's room set-up, the background room that holds every point, and the
// room of a single room played without the generator.
#include "Game/Audio/AudioManager.h"

#include "AkAudioDevice.h"
#include "AkRoomComponent.h"
#include "Engine/AssetManager.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Audio/AcousticTheme.h"
#include "Game/Audio/AmbienceTheme.h"
#include "Game/Audio/CorvainDummyRoomAudioVolume.h"
#include "Game/Audio/RoomAmbienceTweakables.h"
#include "Game/Audio/RoomAudioAssets.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributeActor.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"

namespace AudioAmbience
{
	void AddPath(const FSoftObjectPath& Path, TArray<FSoftObjectPath>& Paths)
	{
		if (Path.IsValid())
		{
			Paths.AddUnique(Path);
		}
	}

	// The rooms of the running map with their attributes, in room order.
	template <typename FunctionType>
	bool ForEachRoom(const UObject& Context, FunctionType Function)
	{
		const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(&Context);
		if (!IsValid(UBiomeManager::Get(&Context)) || !IsValid(Map) || !IsValid(Map->MapData) || Map->MapData->Rooms.IsEmpty())
		{
			return false;
		}
		for (const FLevelGenMapRoomInstance& Room : Map->MapData->Rooms)
		{
			if (IsValid(Room.Room) && IsValid(Room.Room->Attributes))
			{
				Function(*Room.Room->Attributes);
			}
		}
		return true;
	}
}

void AAudioManager::LoadPaths(const TArray<FSoftObjectPath>& Paths, FSimpleDelegate OnComplete)
{
	if (Paths.IsEmpty())
	{
		OnComplete.ExecuteIfBound();
		return;
	}
	UAssetManager::GetStreamableManager().RequestAsyncLoad(Paths, MoveTemp(OnComplete));
}

EBiome AAudioManager::CurrentBiomeOfChain() const
{
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	return IsValid(Biomes) ? Biomes->GetCurrentBiome() : EBiome::NoBiome;
}

void AAudioManager::OnBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	const EBootMode BootMode = IsValid(Biomes) ? Biomes->GetBootMode() : EBootMode::COUNT;
	const bool bSetUpRooms = NewBiomeState == EBiomeState::Running;
	const bool bPreloadBackground = Biome != EBiome::NoBiome
		&& ((NewBiomeState == EBiomeState::Running && BootMode == EBootMode::Shelter) || (NewBiomeState == EBiomeState::Booting && BootMode == EBootMode::FastBoot));
	bRoomAmbiencesSetUp = false;
	bBackgroundAmbienceReady = false;
	if (!bPreloadBackground)
	{
		if (bSetUpRooms)
		{
			StartRoomChain(Biome);
		}
		return;
	}
	const TWeakObjectPtr<AAudioManager> WeakThis(this);
	const EBiome Current = CurrentBiomeOfChain();
	PreloadBackgroundAmbienceAssets(Biome, FSimpleDelegate::CreateLambda([WeakThis, Biome, Current, bSetUpRooms]()
	{
		AAudioManager* Manager = WeakThis.Get();
		// A chain of a biome left since does not set up over the current one.
		if (Manager == nullptr || Manager->CurrentBiomeOfChain() != Current)
		{
			return;
		}
		Manager->SetUpBackgroundAmbience(Biome);
		if (bSetUpRooms)
		{
			Manager->StartRoomChain(Biome);
		}
	}));
}

void AAudioManager::StartRoomChain(EBiome Biome)
{
	const TWeakObjectPtr<AAudioManager> WeakThis(this);
	const EBiome Current = CurrentBiomeOfChain();
	PreloadAmbienceAssets(Biome, FSimpleDelegate::CreateLambda([WeakThis, Biome, Current]()
	{
		AAudioManager* Manager = WeakThis.Get();
		if (Manager == nullptr || Manager->CurrentBiomeOfChain() != Current)
		{
			return;
		}
		Manager->PreloadCorretTimeTravelVariants(Biome, FSimpleDelegate::CreateLambda([WeakThis, Current]()
		{
			AAudioManager* Later = WeakThis.Get();
			if (Later != nullptr && Later->CurrentBiomeOfChain() == Current)
			{
				Later->SetUpRoomAmbiences();
			}
		}));
	}));
}

void AAudioManager::CollectRoomAssetPaths(const ULevelGenRoomAttributes& Attributes, TArray<FSoftObjectPath>& Paths)
{
	AudioAmbience::AddPath(Attributes.AcousticTheme, Paths);
	AudioAmbience::AddPath(Attributes.AmbienceTheme, Paths);
	AudioAmbience::AddPath(Attributes.BecameActiveListenerRoomAudio, Paths);
	AudioAmbience::AddPath(Attributes.EnterAudio, Paths);
	AudioAmbience::AddPath(Attributes.ExitAudio, Paths);
}

void AAudioManager::PreloadBackgroundAmbienceAssets(EBiome Biome, FSimpleDelegate OnComplete)
{
	TArray<FSoftObjectPath> Paths;
	ULevelGenRoomAttributes* const* Found = BackgroundRoomAttributes.Find(Biome);
	if (RoomAmbienceTweakables::CreateBackgroundVolume.Get() && Found != nullptr && IsValid(*Found))
	{
		AudioAmbience::AddPath((*Found)->AcousticTheme, Paths);
		AudioAmbience::AddPath((*Found)->AmbienceTheme, Paths);
		AudioAmbience::AddPath((*Found)->BecameActiveListenerRoomAudio, Paths);
	}
	LoadPaths(Paths, MoveTemp(OnComplete));
}

void AAudioManager::PreloadAmbienceAssets(EBiome Biome, FSimpleDelegate OnComplete)
{
	TArray<FSoftObjectPath> Paths;
	AudioAmbience::ForEachRoom(*this, [&Paths](const ULevelGenRoomAttributes& Attributes) { CollectRoomAssetPaths(Attributes, Paths); });
	LoadPaths(Paths, MoveTemp(OnComplete));
}

void AAudioManager::PreloadCorretTimeTravelVariants(EBiome Biome, FSimpleDelegate OnComplete)
{
	TArray<FSoftObjectPath> Paths;
	AudioAmbience::ForEachRoom(*this, [this, &Paths](const ULevelGenRoomAttributes& Attributes)
	{
		if (const UAcousticTheme* Acoustic = RoomAudioAssets::LoadAs<UAcousticTheme>(Attributes.AcousticTheme))
		{
			const bool bVariant = IsTimeTravelTheme(Acoustic->TimeTravelBiome) && Acoustic->AuxBus_TTVariant.IsValid();
			AudioAmbience::AddPath(bVariant ? Acoustic->AuxBus_TTVariant : Acoustic->AuxBus, Paths);
		}
		if (const UAmbienceTheme* Ambience = RoomAudioAssets::LoadAs<UAmbienceTheme>(Attributes.AmbienceTheme))
		{
			const bool bVariant = IsTimeTravelTheme(Ambience->TimeTravelBiome);
			AudioAmbience::AddPath(bVariant ? Ambience->ExteriorSound_TTVariant : Ambience->ExteriorSound, Paths);
			AudioAmbience::AddPath(bVariant ? Ambience->ExteriorSoundStop_TTVariant : Ambience->ExteriorSoundStop, Paths);
		}
	});
	LoadPaths(Paths, MoveTemp(OnComplete));
}

void AAudioManager::SetUpBackgroundAmbience(EBiome Biome)
{
	if (Biome == BackgroundAmbienceBiome && IsValid(BackgroundAmbienceState.AudioVolume))
	{
		return;
	}
	if (IsValid(BackgroundAmbienceState.AudioVolume))
	{
		BackgroundAmbienceState.AkRoom = nullptr;
		BackgroundAmbienceState.AudioVolume->Destroy();
		BackgroundAmbienceState.bIsPlayingAmbienceSound = false;
		BackgroundAmbienceState.AudioVolume = nullptr;
	}
	bBackgroundAmbienceReady = false;
	if (RoomAmbienceTweakables::CreateBackgroundVolume.Get())
	{
		const UBiomeManager* Biomes = UBiomeManager::Get(this);
		ULevelGenRoomAttributes* const* Found = IsValid(Biomes) ? BackgroundRoomAttributes.Find(Biomes->GetCurrentBiome()) : nullptr;
		ULevelGenRoomAttributes* Attributes = Found != nullptr && IsValid(*Found) ? *Found : nullptr;
		FActorSpawnParameters Params;
		Params.Owner = this;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		Params.Name = MakeUniqueObjectName(GetWorld()->PersistentLevel, ACorvainDummyRoomAudioVolume::StaticClass(), TEXT("BackgroundAudioVolume"));
		ACorvainDummyRoomAudioVolume* Volume = GetWorld()->SpawnActor<ACorvainDummyRoomAudioVolume>(ACorvainDummyRoomAudioVolume::StaticClass(), FTransform::Identity, Params);
		SetupRoomVolume(Volume, Attributes, BackgroundAmbienceState, -100.f);
		if (Attributes != nullptr && IsValid(Volume))
		{
			UAmbienceTheme* const* Theme = AmbienceThemeMap.Find(Attributes->AmbienceTheme);
			FAkAudioDevice* Device = FAkAudioDevice::Get();
			if (Theme != nullptr && IsValid(*Theme) && !BackgroundAmbienceState.bIsPlayingAmbienceSound && Device != nullptr && IsValid((*Theme)->ExteriorSoundObj) && IsValid((*Theme)->ExteriorSoundStopObj))
			{
				Device->PostEvent(Cast<UAkAudioEvent>((*Theme)->ExteriorSoundObj), Volume);
				BackgroundAmbienceState.bIsPlayingAmbienceSound = true;
				SetRoomParams(Volume, &BackgroundAmbienceState, *Attributes);
			}
			if (UAkAudioEvent* Became = RoomAudioAssets::LoadAs<UAkAudioEvent>(Attributes->BecameActiveListenerRoomAudio); Became != nullptr && IsValid(BackgroundAmbienceState.AkRoom))
			{
				BackgroundAmbienceState.AkRoom->BecameActiveListenerEvent = Became;
			}
		}
		bBackgroundAmbienceReady = true;
	}
	BackgroundAmbienceBiome = Biome;
}

void AAudioManager::SetUpSingleRoomTestVolume()
{
	ULevelGenRoomAttributes* Attributes = nullptr;
	for (TActorIterator<ALevelGenRoomAttributeActor> It(GetWorld()); It && Attributes == nullptr; ++It)
	{
		Attributes = IsValid(It->Attributes) ? It->Attributes : nullptr;
	}
	if (Attributes == nullptr)
	{
		return;
	}
	FActorSpawnParameters Params;
	Params.Owner = this;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	Params.Name = MakeUniqueObjectName(GetWorld()->PersistentLevel, ACorvainDummyRoomAudioVolume::StaticClass(), TEXT("SingleLevelTestingAudioVolume"));
	ACorvainDummyRoomAudioVolume* Volume = GetWorld()->SpawnActor<ACorvainDummyRoomAudioVolume>(ACorvainDummyRoomAudioVolume::StaticClass(), FTransform::Identity, Params);
	if (!IsValid(Volume))
	{
		return;
	}
	SetupRoomVolume(Volume, Attributes, SingleLevelAmbienceState, -10.f);
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	UAmbienceTheme* const* Theme = AmbienceThemeMap.Find(Attributes->AmbienceTheme);
	if (Theme != nullptr && IsValid(*Theme) && Device != nullptr && !SingleLevelAmbienceState.bIsPlayingAmbienceSound)
	{
		if (IsTimeTravelTheme((*Theme)->TimeTravelBiome) && IsValid((*Theme)->ExteriorSound_TTVariantObj) && IsValid((*Theme)->ExteriorSoundStop_TTVariantObj))
		{
			Device->PostEvent(Cast<UAkAudioEvent>((*Theme)->ExteriorSound_TTVariantObj), Volume);
			SingleLevelAmbienceState.bIsPlayingAmbienceSound = true;
			SingleLevelAmbienceState.bIsPlayingTimeTravelVariant = true;
		}
		else if (IsValid((*Theme)->ExteriorSoundObj) && IsValid((*Theme)->ExteriorSoundStopObj))
		{
			Device->PostEvent(Cast<UAkAudioEvent>((*Theme)->ExteriorSoundObj), Volume);
			SingleLevelAmbienceState.bIsPlayingAmbienceSound = true;
		}
		SetRoomParams(Volume, &SingleLevelAmbienceState, *Attributes);
	}
	RegisterAudioEvent(Attributes->EnterAudio);
	TryPostEvent(Attributes->EnterAudio, Volume);
	if (Device != nullptr)
	{
		Device->PostEvent(UGameplayStatics::GetCurrentLevelName(this, true) + TEXT("_Enter"), Volume);
	}
}
