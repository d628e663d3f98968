#pragma once

#include "CoreMinimal.h"

/** Value type of a tweakable; the type names are what the tweakables file writes in "Type". */
enum class EZRNTweakableType : uint8
{
	None = 0,
	Bool = 1,
	Int = 2,
	Float = 3,
	Vector2D = 4,
	Vector = 5,
	Vector4 = 6,
	IntPoint = 7,
	IntVector = 8,
	IntVector4 = 9,
	LinearColor = 10,
	Trigger = 11,
};

/** The name the tweakables file uses for a type ("Bool", "Vector2D", ...); empty for None. */
QUILLARK_API const TCHAR* LexToString(EZRNTweakableType Type);

/** Number of bytes of one value of the type (1 for Bool and Trigger, 16 for the four-component types). */
QUILLARK_API int32 GetTweakableValueSize(EZRNTweakableType Type);

/**
 * One registered tweakable. The record does not own its storage: the value and the default live in
 * static storage defined beside the record, and code reads the value straight through it.
 */
struct QUILLARK_API FZRNTweakable
{
	/** Registers the record under Name at once; the owner fills in storage and type afterwards. */
	explicit FZRNTweakable(FName Name);
	~FZRNTweakable();

	FZRNTweakable(const FZRNTweakable&) = delete;
	FZRNTweakable& operator=(const FZRNTweakable&) = delete;

	void* Value = nullptr;
	void* DefaultValue = nullptr;
	EZRNTweakableType Type = EZRNTweakableType::None;
	uint8 bOverridable = 1;
	// What the tweakables file may set a number to; bools ignore it.
	float RangeMin = 0.0f;
	float RangeMax = 0.0f;

	FName GetName() const { return Name; }

private:
	FName Name;
};

template <typename T> struct TZRNTweakableTypeOf;
template <> struct TZRNTweakableTypeOf<bool> { static constexpr EZRNTweakableType Value = EZRNTweakableType::Bool; };
template <> struct TZRNTweakableTypeOf<int32> { static constexpr EZRNTweakableType Value = EZRNTweakableType::Int; };
template <> struct TZRNTweakableTypeOf<float> { static constexpr EZRNTweakableType Value = EZRNTweakableType::Float; };
template <> struct TZRNTweakableTypeOf<FVector2D> { static constexpr EZRNTweakableType Value = EZRNTweakableType::Vector2D; };
template <> struct TZRNTweakableTypeOf<FVector> { static constexpr EZRNTweakableType Value = EZRNTweakableType::Vector; };
template <> struct TZRNTweakableTypeOf<FVector4> { static constexpr EZRNTweakableType Value = EZRNTweakableType::Vector4; };
template <> struct TZRNTweakableTypeOf<FIntPoint> { static constexpr EZRNTweakableType Value = EZRNTweakableType::IntPoint; };
template <> struct TZRNTweakableTypeOf<FIntVector> { static constexpr EZRNTweakableType Value = EZRNTweakableType::IntVector; };
template <> struct TZRNTweakableTypeOf<FIntVector4> { static constexpr EZRNTweakableType Value = EZRNTweakableType::IntVector4; };
template <> struct TZRNTweakableTypeOf<FLinearColor> { static constexpr EZRNTweakableType Value = EZRNTweakableType::LinearColor; };

/**
 * A tweakable with its own static storage. Define one at file scope beside the code that reads it:
 *   static TZRNTweakable<float> GDashSpeed(TEXT("corvain__player__dash_speed"), 1200.0f, true, 0.0f, 5000.0f);
 */
template <typename T>
class TZRNTweakable : public FZRNTweakable
{
public:
	TZRNTweakable(const TCHAR* InName, const T& InDefault, bool bInOverridable, float InRangeMin, float InRangeMax,
		EZRNTweakableType InType = TZRNTweakableTypeOf<T>::Value)
		: FZRNTweakable(FName(InName))
	{
		Storage.Current = InDefault;
		Storage.Default = InDefault;
		Value = &Storage.Current;
		DefaultValue = &Storage.Default;
		Type = InType;
		bOverridable = bInOverridable ? 1 : 0;
		RangeMin = InRangeMin;
		RangeMax = InRangeMax;
	}

	const T& Get() const { return Storage.Current; }
	T& GetMutable() { return Storage.Current; }
	const T& GetDefault() const { return Storage.Default; }
	operator const T&() const { return Storage.Current; }

private:
	// Value first, then default: for a bool these are two adjacent bytes.
	struct FStorage
	{
		T Current;
		T Default;
	};
	FStorage Storage;
};

/** A flag that code raises and consumes; never set from the tweakables file. */
class FZRNTweakableTrigger : public TZRNTweakable<bool>
{
public:
	explicit FZRNTweakableTrigger(const TCHAR* InName)
		: TZRNTweakable<bool>(InName, false, false, 0.0f, 1.0f, EZRNTweakableType::Trigger)
	{
	}

	void Raise() { GetMutable() = true; }

	/** True once per raise. */
	bool Consume()
	{
		const bool bWasRaised = Get();
		GetMutable() = false;
		return bWasRaised;
	}
};
