#pragma once

#include "CoreMinimal.h"
#include "Containers/RecordedCalls.h"
#include "UObject/WeakObjectPtr.h"

class UObject;

// The kind of one particle argument value.
enum class EKZWParticleArgType : uint8
{
	Float,
	Int,
	Vector,
	Vector4,
};

// One argument value as the particle system receives it: floats in XYZW, integers in Int.
struct KZWPARTICLES_API FKZWParticleArgValue
{
	EKZWParticleArgType Type = EKZWParticleArgType::Float;
	FVector4 Value = FVector4(0.f, 0.f, 0.f, 0.f);
	int32 Int = 0;

	static FKZWParticleArgValue MakeFloat(float V) { return {EKZWParticleArgType::Float, FVector4(V, 0.f, 0.f, 0.f), 0}; }
	static FKZWParticleArgValue MakeInt(int32 V) { return {EKZWParticleArgType::Int, FVector4(0.f, 0.f, 0.f, 0.f), V}; }
	static FKZWParticleArgValue MakeVector(const FVector& V) { return {EKZWParticleArgType::Vector, FVector4(V.X, V.Y, V.Z, 0.f), 0}; }
	static FKZWParticleArgValue MakeVector4(const FVector4& V) { return {EKZWParticleArgType::Vector4, V, 0}; }

	float GetFloat() const { return Value.X; }
	FVector GetVector() const { return FVector(Value.X, Value.Y, Value.Z); }
	bool operator==(const FKZWParticleArgValue& Other) const;
};

// One named argument.
struct KZWPARTICLES_API FKZWParticleArg
{
	FName Name;
	FKZWParticleArgValue Value;
};

// What was asked of the stream, one entry per call.
enum class EKZWParticleStreamCallKind : uint8
{
	AllocTracked,
	SpawnTracked,
	TrackedArg,
	FreeTracked,
	SpawnOneshot,
	OneshotArg,
	ExternalVar,
	GlobalVar,
	// The particle manager consumed the frame's events.
	ProcessFrame,
};

// One recorded call. Id is the tracked handle, or the one-shot's serial for one-shot calls.
// Name is the effect for spawns and the argument or variable name otherwise.
struct KZWPARTICLES_API FKZWParticleStreamCall
{
	EKZWParticleStreamCallKind Kind = EKZWParticleStreamCallKind::ProcessFrame;
	uint32 Id = 0;
	FName Name;
	FKZWParticleArgValue Value;
};

// One one-shot effect rebuilt from the log: its name and the arguments given to it, in order.
struct KZWPARTICLES_API FKZWRecordedOneshot
{
	uint32 Serial = 0;
	FName EffectName;
	FVector Location = FVector::ZeroVector;
	TArray<FKZWParticleArg> Args;

	const FKZWParticleArgValue* FindArg(FName ArgName) const;
};

// The particle system is outside this system: the world's global event stream keeps what the
// game asked of it so tests can read it back.
//
// Tracked particles: AllocTracked hands out a handle (never 0, unique among live handles; a
// freed handle stays unknown until its slot has been reused 65,536 times), SpawnTracked starts
// its effect, SetSpawnTrackedArg keeps the latest value of each named argument, FreeTracked ends
// it. Every call on handle 0, an unknown or a freed handle does nothing and is not recorded, so
// freeing twice is harmless. One-shots are fire and forget: SpawnOneshot starts one and the
// arguments that follow (SetSpawnOneshotArg) belong to the latest one-shot.
//
// Every call goes to the log but a tracked particle's arguments: each live bullet sets eight of
// them every frame, so they are kept as the latest value per argument (FindTrackedArg) and
// logged one entry per call only after SetLogsTrackedArgs(true), for a test that reads their
// order. The call log is bounded (the oldest calls drop out past MaxLoggedCalls) and the
// per-handle state reuses its storage, so memory stays flat however many frames run. Game
// thread only.
class KZWPARTICLES_API FKZWParticleEventStream
{
public:
	static constexpr int32 MaxLoggedCalls = 1 << 15;
	static constexpr int32 MaxTrackedParticles = 0xFFFF;

	FKZWParticleEventStream();

	// The world's global stream; null without a world (or while it tears down).
	static FKZWParticleEventStream* GetGlobal(const UObject* WorldContextObject);

	// Tracked particles. SpawnTracked(Name, Owner) is AllocTracked and SpawnTracked in one and
	// returns the handle (0 when no handle is left).
	uint32 AllocTracked(const UObject* Owner = nullptr);
	bool SpawnTracked(FName EffectName, uint32 Handle);
	uint32 SpawnTracked(FName EffectName, const UObject* Owner);
	void FreeTracked(uint32 Handle);
	void SetSpawnTrackedArg(uint32 Handle, FName ArgName, float Value) { SetTrackedArg(Handle, ArgName, FKZWParticleArgValue::MakeFloat(Value)); }
	void SetSpawnTrackedArg(uint32 Handle, FName ArgName, int32 Value) { SetTrackedArg(Handle, ArgName, FKZWParticleArgValue::MakeInt(Value)); }
	void SetSpawnTrackedArg(uint32 Handle, FName ArgName, const FVector& Value) { SetTrackedArg(Handle, ArgName, FKZWParticleArgValue::MakeVector(Value)); }
	void SetSpawnTrackedArg(uint32 Handle, FName ArgName, const FVector4& Value) { SetTrackedArg(Handle, ArgName, FKZWParticleArgValue::MakeVector4(Value)); }

	// One-shots: the serial of the new one-shot (counting from 1); 0 for no effect name. The
	// location, when given, is the call's value in the log.
	uint32 SpawnOneshot(FName EffectName);
	uint32 SpawnOneshot(FName EffectName, const FVector& Location);
	void SetSpawnOneshotArg(FName ArgName, float Value);
	void SetSpawnOneshotArg(FName ArgName, int32 Value);
	void SetSpawnOneshotArg(FName ArgName, const FVector& Value);
	void SetSpawnOneshotArg(FName ArgName, const FVector4& Value);
	// An argument of a given one-shot (no-op for serial 0 or one not yet spawned).
	void SetOneshotArg(uint32 Serial, FName ArgName, const FKZWParticleArgValue& Value);

	// Variables the effects read: external variables and the particle system's globals.
	void SetExternalVarArg(FName VarName, const FKZWParticleArgValue& Value);
	void SetExternalVarArg(FName VarName, const FVector& Value) { SetExternalVarArg(VarName, FKZWParticleArgValue::MakeVector(Value)); }
	void SetExternalVarArg(FName VarName, float Value) { SetExternalVarArg(VarName, FKZWParticleArgValue::MakeFloat(Value)); }
	void SetGlobalVar(FName VarName, const FKZWParticleArgValue& Value);

	// Called by the world's particle manager once per frame, after its prerequisites ticked.
	void ProcessFrame();

	// Whether each tracked argument call is logged too (off: only its latest value is kept).
	void SetLogsTrackedArgs(bool bLog) { bLogTrackedArgs = bLog; }
	bool LogsTrackedArgs() const { return bLogTrackedArgs; }

	// Reading back.
	bool IsTrackedHandleLive(uint32 Handle) const;
	bool IsTrackedSpawned(uint32 Handle) const;
	int32 GetNumLiveTracked() const { return NumLiveTracked; }
	FName GetTrackedEffectName(uint32 Handle) const;
	const UObject* GetTrackedOwner(uint32 Handle) const;
	// The latest value of a tracked particle's argument, or null.
	const FKZWParticleArgValue* FindTrackedArg(uint32 Handle, FName ArgName) const;
	const FKZWParticleArgValue* FindExternalVar(FName VarName) const { return ExternalVars.Find(VarName); }
	const FKZWParticleArgValue* FindGlobalVar(FName VarName) const { return GlobalVars.Find(VarName); }
	// The calls still in the log, oldest first, and how many dropped out of it.
	TArray<FKZWParticleStreamCall> GetCalls() const { return CallLog.ToArray(); }
	const TRecordedCalls<FKZWParticleStreamCall>& GetCallLog() const { return CallLog; }
	int64 GetNumDroppedCalls() const { return CallLog.GetNumDropped(); }
	// Calls that named handle 0, an unknown or a freed handle.
	int64 GetNumRejectedCalls() const { return NumRejected; }
	// The one-shots still in the log, with their arguments.
	TArray<FKZWRecordedOneshot> GetOneshots() const;
	int32 GetNumProcessedFrames() const { return NumProcessedFrames; }

	// Forgets everything: handles, variables and the log.
	void Clear();

private:
	struct FTrackedSlot
	{
		uint16 Generation = 0;
		bool bLive = false;
		bool bSpawned = false;
		FName EffectName;
		TWeakObjectPtr<const UObject> Owner;
		TArray<FKZWParticleArg> Args;
		// Where the search for the next argument starts: callers set a particle's arguments in
		// the same order every frame, so this is usually where it is.
		int32 NextArgIndex = 0;
	};

	// Called for every argument of every tracked particle each frame: kept inline.
	FTrackedSlot* FindLiveSlot(uint32 Handle) { return const_cast<FTrackedSlot*>(static_cast<const FKZWParticleEventStream*>(this)->FindLiveSlot(Handle)); }
	const FTrackedSlot* FindLiveSlot(uint32 Handle) const
	{
		const int32 SlotIndex = int32(Handle & 0xFFFF) - 1;
		if (SlotIndex < 0 || SlotIndex >= Slots.Num())
		{
			return nullptr;
		}
		const FTrackedSlot& Slot = Slots.GetData()[SlotIndex];
		return Slot.bLive && Slot.Generation == uint16(Handle >> 16) ? &Slot : nullptr;
	}
	// Every live particle's arguments, every frame, mostly in the order of the last frame: the
	// argument after the last one set is tried inline, anything else takes the full search.
	void SetTrackedArg(uint32 Handle, FName ArgName, const FKZWParticleArgValue& Value)
	{
		FTrackedSlot* Slot = FindLiveSlot(Handle);
		const int32 Hint = Slot != nullptr ? Slot->NextArgIndex : 0;
		if (Slot == nullptr || Hint >= Slot->Args.Num() || !(Slot->Args.GetData()[Hint].Name == ArgName))
		{
			SetTrackedArgSearching(Handle, ArgName, Value);
			return;
		}
		Slot->Args.GetData()[Hint].Value = Value;
		Slot->NextArgIndex = Hint + 1 < Slot->Args.Num() ? Hint + 1 : 0;
		if (bLogTrackedArgs)
		{
			Log(EKZWParticleStreamCallKind::TrackedArg, Handle, ArgName, Value);
		}
	}
	void SetTrackedArgSearching(uint32 Handle, FName ArgName, const FKZWParticleArgValue& Value);
	void SetLatestOneshotArg(FName ArgName, const FKZWParticleArgValue& Value);
	void Log(EKZWParticleStreamCallKind Kind, uint32 Id, FName Name, const FKZWParticleArgValue& Value = FKZWParticleArgValue());

	TArray<FTrackedSlot> Slots;
	TArray<int32> FreeSlots;
	int32 NumLiveTracked = 0;
	uint32 NumOneshots = 0;
	TMap<FName, FKZWParticleArgValue> ExternalVars;
	TMap<FName, FKZWParticleArgValue> GlobalVars;

	TRecordedCalls<FKZWParticleStreamCall> CallLog;
	bool bLogTrackedArgs = false;
	int64 NumRejected = 0;
	int32 NumProcessedFrames = 0;
};
