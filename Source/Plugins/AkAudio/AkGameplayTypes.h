#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AkGameplayTypes.generated.h"

// What a posted event reports back. A callback mask asks for a type by its bit, 1 << type.
UENUM(BlueprintType)
enum class EAkCallbackType : uint8
{
	EndOfEvent = 0,
	EndOfDynamicSequenceItem = 1,
	Marker = 2,
	Duration = 3,
};

inline int32 AkCallbackMaskOf(EAkCallbackType Type)
{
	return 1 << int32(Type);
}

// What ExecuteActionOnPlayingID does to a playing event.
UENUM(BlueprintType)
enum class EAkActionOnEventType : uint8
{
	Stop = 0,
	Pause = 1,
	Resume = 2,
	Break = 3,
	ReleaseEnvelope = 4,
};

// The shape of a fade.
UENUM(BlueprintType)
enum class EAkCurveInterpolation : uint8
{
	Log3 = 0,
	Sine = 1,
	Log1 = 2,
	InvSCurve = 3,
	Linear = 4,
	SCurve = 5,
	Exp1 = 6,
	SineRecip = 7,
	Exp3 = 8,
};

// An acoustic portal lets sound through while open.
UENUM(BlueprintType)
enum class EAkAcousticPortalState : uint8
{
	Closed = 0,
	Open = 1,
};

// The sound engine's status codes that callers test.
namespace AkResult
{
	constexpr int32 Success = 1;
	constexpr int32 Fail = 2;
}

// Acoustic room identifiers: no room at all, and the one reserved for "no background room"; a
// room component's own identifier is never either.
namespace AkRoomId
{
	constexpr int64 None = -1;
	constexpr int64 NoBackgroundRoom = -4;
}

// A bus's packed channel configuration as the sound engine takes it: the channel count in bits
// 0-7, the configuration type in bits 8-11, the speaker mask from bit 12.
struct FAkChannelConfiguration
{
	uint32 NumChannels = 0;
	uint32 ConfigType = 0;
	uint32 ChannelMask = 0;

	static FAkChannelConfiguration FromWord(uint32 Word)
	{
		FAkChannelConfiguration Config;
		Config.NumChannels = Word & 0xFFu;
		Config.ConfigType = (Word >> 8) & 0xFu;
		Config.ChannelMask = Word >> 12;
		return Config;
	}
};

// What a location provider knows of a position: whether it knows anything, and the indexes of
// the game's rooms there (the spatial-audio volumes' fast room test reads them).
struct FAkLocationAccelerationData
{
	bool bValid = false;
	TArray<int32, TInlineAllocator<4>> RoomIndexes;

	void Reset()
	{
		bValid = false;
		RoomIndexes.Reset();
	}
};

// What a callback carries.
UCLASS(BlueprintType)
class AKAUDIO_API UAkCallbackInfo : public UObject
{
	GENERATED_BODY()
};

// A callback about one posted event: its playing id.
UCLASS(BlueprintType)
class AKAUDIO_API UAkEventCallbackInfo : public UAkCallbackInfo
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadOnly, Category = "Audiokinetic|AkCallbackInfo")
	int32 PlayingID = 0;
};

DECLARE_DYNAMIC_DELEGATE_TwoParams(FOnAkPostEventCallback, EAkCallbackType, CallbackType, UAkCallbackInfo*, CallbackInfo);
