/*
 * Declares the JSON value base class and one class for each kind of value. Reading goes through
 * virtual Try accessors that fail by default, so a class overrides only the conversions it
 * supports. The As accessors and the sized number reads are non-virtual and rest on those
 * overrides. Constructors set Type, which comparison and typed lookup rely on.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Serialization/JsonTypes.h"
#include "Templates/SharedPointer.h"

#include <type_traits>

// Only declared here, because JsonObject.h includes this header and needs FJsonValue. Shared
// pointers to it do not need the full type.
class FJsonObject;

// A JSON value. The Try* accessors convert between kinds the way the engine does (a number
// reads as text, a string of digits as a number); the As* accessors return a default on a
// mismatch.
class JSON_API FJsonValue
{
public:
	virtual ~FJsonValue() = default;

	double AsNumber() const;
	FString AsString() const;
	bool AsBool() const;
	const TArray<TSharedPtr<FJsonValue>>& AsArray() const;
	const TSharedPtr<FJsonObject>& AsObject() const;

	// A value whose kind was never set counts as null too.
	bool IsNull() const { return Type == EJson::Null || Type == EJson::None; }

	// The defaults return false and leave the output untouched, so callers must check the result
	// or initialise the variable.
	virtual bool TryGetNumber(double& OutNumber) const { return false; }
	bool TryGetNumber(float& OutNumber) const;
	bool TryGetNumber(int8& OutNumber) const;
	bool TryGetNumber(int16& OutNumber) const;
	bool TryGetNumber(int32& OutNumber) const;
	bool TryGetNumber(int64& OutNumber) const;
	bool TryGetNumber(uint8& OutNumber) const;
	bool TryGetNumber(uint16& OutNumber) const;
	bool TryGetNumber(uint32& OutNumber) const;
	bool TryGetNumber(uint64& OutNumber) const;
	virtual bool TryGetString(FString& OutString) const { return false; }
	virtual bool TryGetBool(bool& OutBool) const { return false; }
	virtual bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const { return false; }
	virtual bool TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const { return false; }

	// An integral number held exactly (parsed from integer text or made from an integer).
	virtual bool TryGetExactInteger(int64& OutNumber) const { return false; }
	// Covers integers from zero up to the uint64 maximum, overlapping TryGetExactInteger for those
	// that fit both.
	virtual bool TryGetExactUnsigned(uint64& OutNumber) const { return false; }

	static bool CompareEqual(const FJsonValue& Lhs, const FJsonValue& Rhs);

	// Must match the concrete class: CompareEqual picks its accessor by this field, not by the
	// dynamic type.
	EJson Type = EJson::None;

protected:
	virtual FString GetType() const = 0;
};

// Text value that also reads as a number or boolean. The using-declaration matters: overriding one
// TryGetNumber would otherwise hide the sized overloads when called on this type.
class JSON_API FJsonValueString : public FJsonValue
{
public:
	using FJsonValue::TryGetNumber;

	explicit FJsonValueString(const FString& InValue);
	explicit FJsonValueString(FString&& InValue);

	virtual bool TryGetString(FString& OutString) const override;
	virtual bool TryGetNumber(double& OutNumber) const override;
	virtual bool TryGetBool(bool& OutBool) const override;

protected:
	virtual FString GetType() const override { return TEXT("String"); }

	FString Value;
};

class JSON_API FJsonValueNumber : public FJsonValue
{
public:
	using FJsonValue::TryGetNumber;

	// Never marks the number as exact, even when it is whole.
	explicit FJsonValueNumber(double InValue);

	// Integers are kept exactly, so 64-bit values survive beyond 2^53.
	template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
	explicit FJsonValueNumber(T InValue)
		: FJsonValueNumber(static_cast<double>(InValue))
	{
		// The delegated constructor has already set Type and an approximate Value; this step adds
		// the exact bits.
		if constexpr (std::is_signed_v<T>)
		{
			SetExact(static_cast<int64>(InValue));
		}
		else
		{
			SetExactUnsigned(static_cast<uint64>(InValue));
		}
	}

	virtual bool TryGetNumber(double& OutNumber) const override;
	virtual bool TryGetString(FString& OutString) const override;
	virtual bool TryGetBool(bool& OutBool) const override;
	virtual bool TryGetExactInteger(int64& OutNumber) const override;
	virtual bool TryGetExactUnsigned(uint64& OutNumber) const override;

	void SetExact(int64 InValue);
	void SetExactUnsigned(uint64 InValue);

protected:
	virtual FString GetType() const override { return TEXT("Number"); }

	// Filled for exact numbers too, where it is the nearest double and may differ from the integer
	// above 2^53.
	double Value;
	bool bExact = false;
	bool bExactIsUnsigned = false;
	// Meaningful only when bExact is set. Holds the bit pattern of an int64, or a plain uint64
	// when bExactIsUnsigned is set.
	uint64 ExactBits = 0;
};

// Converts to 1 or 0 as a number and to "true" or "false" as text.
class JSON_API FJsonValueBoolean : public FJsonValue
{
public:
	using FJsonValue::TryGetNumber;

	explicit FJsonValueBoolean(bool InValue);

	virtual bool TryGetNumber(double& OutNumber) const override;
	virtual bool TryGetBool(bool& OutBool) const override;
	virtual bool TryGetString(FString& OutString) const override;

protected:
	virtual FString GetType() const override { return TEXT("Boolean"); }

	bool Value;
};

class JSON_API FJsonValueArray : public FJsonValue
{
public:
	explicit FJsonValueArray(const TArray<TSharedPtr<FJsonValue>>& InArray);
	explicit FJsonValueArray(TArray<TSharedPtr<FJsonValue>>&& InArray);

	virtual bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const override;

protected:
	virtual FString GetType() const override { return TEXT("Array"); }

	// The elements are shared pointers, so copies of the array refer to the same values.
	TArray<TSharedPtr<FJsonValue>> Value;
};

class JSON_API FJsonValueObject : public FJsonValue
{
public:
	explicit FJsonValueObject(TSharedPtr<FJsonObject> InObject);

	virtual bool TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const override;

protected:
	virtual FString GetType() const override { return TEXT("Object"); }

	TSharedPtr<FJsonObject> Value;
};

// Overrides no Try accessor, so every read fails and the As accessors give their defaults.
// GetField uses this to stand in for a missing field.
class JSON_API FJsonValueNull : public FJsonValue
{
public:
	FJsonValueNull() { Type = EJson::Null; }

protected:
	virtual FString GetType() const override { return TEXT("Null"); }
};
