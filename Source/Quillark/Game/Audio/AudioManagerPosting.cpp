// The audio manager's event posting and the damage shapes' playing counts.
#include "AudioManager.h"

#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "AkGameplayStatics.h"
#include "AkGameplayTypes.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Player/PlayerCharacter.h"

namespace
{
	const FName GlobalRTPC(TEXT("DamageShapes_Instances_Global"));

	// A damage shape's start and stop events share one key: the name without its prefix. The key
	// is written into a kept buffer: a start or stop asks for no allocation of its own.
	const FString& DamageShapeKey(const UAkAudioEvent& Event, const TCHAR* Prefix)
	{
		static FString Key;
		Event.GetFName().ToString(Key);
		Key.RemoveFromStart(Prefix, ESearchCase::IgnoreCase);
		return Key;
	}

	void SetPerTypeCount(const FDamageShapeAudioTracking& Tracking, float Count)
	{
		static const FString PerTypeRTPC(TEXT("DamageShapes_Instances_PerType"));
		for (UAkComponent* Emitter : Tracking.emitters)
		{
			if (IsValid(Emitter))
			{
				Emitter->SetRTPCValue(nullptr, Count, 0, PerTypeRTPC);
			}
		}
	}
}

void AAudioManager::TryPostEvent(UAkAudioEvent* const* Slot, const TCHAR* Diagnostic)
{
	// The diagnostic names a missing entry for a development log only; content may leave entries out.
	if (Slot != nullptr && IsValid(*Slot))
	{
		UAkGameplayStatics::PostEvent(*Slot, this, 0, FOnAkPostEventCallback(), false, FString());
	}
}

void AAudioManager::TryPostEvent(UAkAudioEvent* Event, AActor* Actor, bool bStopWithOwner, const FString& EventName)
{
	if (IsValid(Event))
	{
		UAkGameplayStatics::PostEvent(Event, Actor, 0, FOnAkPostEventCallback(), bStopWithOwner, EventName);
	}
}

void AAudioManager::TryPostEvent(const FSoftObjectPath& Path, AActor* Actor, bool bStopWithOwner, const FString& EventName)
{
	if (Path.IsValid())
	{
		UAkAudioEvent* const* Found = AudioEventMap.Find(Path);
		TryPostEvent(Found != nullptr ? *Found : nullptr, Actor, bStopWithOwner, EventName);
	}
}

void AAudioManager::RegisterAudioEvent(const FSoftObjectPath& Path)
{
	if (!Path.IsValid() || AudioEventMap.Contains(Path))
	{
		return;
	}
	// Anything else at the path is not kept, so a later call tries again.
	if (UAkAudioEvent* Event = Cast<UAkAudioEvent>(Path.TryLoad()); IsValid(Event))
	{
		AudioEventMap.Add(Path, Event);
	}
}

void AAudioManager::TryPostEventLocalPlayer(UAkAudioEvent* Event)
{
	const FPlayerInfo* Local = Event != nullptr ? GetLocalPlayerInfo(nullptr) : nullptr;
	APlayerCharacter* Character = Local != nullptr ? Local->Character.Get() : nullptr;
	if (Character != nullptr)
	{
		Character->Sounds->PostAkEvent(Event, 0, FString());
	}
}

void AAudioManager::TrySetRTPCLocalPlayer(const FString& Name, float Value)
{
	if (Name.IsEmpty() || Name.Equals(TEXT("None"), ESearchCase::IgnoreCase))
	{
		return;
	}
	const FPlayerInfo* Local = GetLocalPlayerInfo(nullptr);
	APlayerCharacter* Character = Local != nullptr ? Local->Character.Get() : nullptr;
	if (Character != nullptr)
	{
		Character->Sounds->SetRTPCValue(nullptr, Value, 0, Name);
	}
}

void AAudioManager::OnDamageShapeStartedPlaying(UAkComponent* in_pEmitter, UAkAudioEvent* in_pEvent)
{
	if (in_pEmitter == nullptr || in_pEvent == nullptr)
	{
		return;
	}
	FDamageShapeAudioTracking& Tracking = DamageShapeEventEmittersMap.FindOrAdd(DamageShapeKey(*in_pEvent, TEXT("Play_")));
	if (Tracking.emitters.Contains(in_pEmitter))
	{
		return;
	}
	// A destroyed emitter never reports its stop: it leaves the entry and the total here.
	const int32 Stale = Tracking.emitters.RemoveAll([](const UAkComponent* Emitter) { return !IsValid(Emitter); });
	GlobalDamageShapeInstances = FMath::Max(0, GlobalDamageShapeInstances - Stale);
	Tracking.emitters.Add(in_pEmitter);
	SetPerTypeCount(Tracking, float(Tracking.emitters.Num()));
	++GlobalDamageShapeInstances;
	UAkGameplayStatics::SetRTPCValue(nullptr, float(GlobalDamageShapeInstances), 0, nullptr, GlobalRTPC);
}

void AAudioManager::OnDamageShapeStoppedPlaying(UAkComponent* in_pEmitter, UAkAudioEvent* in_pEvent)
{
	if (in_pEmitter == nullptr || in_pEvent == nullptr)
	{
		return;
	}
	const FString& Key = DamageShapeKey(*in_pEvent, TEXT("Stop_"));
	FDamageShapeAudioTracking* Tracking = DamageShapeEventEmittersMap.Find(Key);
	if (Tracking == nullptr || !Tracking->emitters.Contains(in_pEmitter))
	{
		return;
	}
	// The stopping emitter is often one being destroyed: it leaves below, counted once.
	const int32 Stale = Tracking->emitters.RemoveAll([in_pEmitter](const UAkComponent* Emitter) { return Emitter != in_pEmitter && !IsValid(Emitter); });
	GlobalDamageShapeInstances = FMath::Max(0, GlobalDamageShapeInstances - Stale);
	SetPerTypeCount(*Tracking, float(Tracking->emitters.Num() - 1));
	Tracking->emitters.Remove(in_pEmitter);
	if (Tracking->emitters.Num() == 0)
	{
		DamageShapeEventEmittersMap.Remove(Key);
	}
	if (GlobalDamageShapeInstances > 0)
	{
		--GlobalDamageShapeInstances;
	}
	UAkGameplayStatics::SetRTPCValue(nullptr, float(GlobalDamageShapeInstances), 0, nullptr, GlobalRTPC);
}

void AAudioManager::OnLocationAccelerationDataRequested(const FVector& Position, FAkLocationAccelerationData& OutData)
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	if (!IsValid(UBiomeManager::Get(this)) || !IsValid(Map))
	{
		return;
	}
	OutData.bValid = true;
	OutData.RoomIndexes.Reset();
	OutData.RoomIndexes.Append(Map->GetPositionRoomIndexes(Position));
}
