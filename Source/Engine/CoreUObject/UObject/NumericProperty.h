/*
 * Defines the numeric properties in three layers. FNumericProperty gives callers one interface for
 * reading and writing a number without knowing its C++ type, TProperty_Numeric implements it for a
 * concrete type, and a macro stamps out the named classes. FByteProperty is written by hand
 * because it may also carry an enum, which changes its text and saved forms. Text import goes
 * through a 64-bit or double helper first and is then narrowed to the type.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Property.h"

#include <limits>
#include <type_traits>
#include <typeinfo>

class UEnum;

// Integers and floating point numbers.
class COREUOBJECT_API FNumericProperty : public FProperty
{
	DECLARE_FIELD(FNumericProperty, FProperty)

public:
	using FProperty::FProperty;

	virtual bool IsFloatingPoint() const = 0;
	virtual bool IsInteger() const = 0;
	virtual bool IsSigned() const = 0;
	// Null means a plain number; IsEnum relies on this, and FByteProperty overrides it.
	virtual UEnum* GetIntPropertyEnum() const { return nullptr; }
	bool IsEnum() const { return GetIntPropertyEnum() != nullptr; }

	// The two integer overloads differ only in signedness, so passing a plain int is ambiguous and
	// needs a cast to int64 or uint64.
	virtual void SetIntPropertyValue(void* Data, uint64 Value) const = 0;
	virtual void SetIntPropertyValue(void* Data, int64 Value) const = 0;
	virtual void SetFloatingPointPropertyValue(void* Data, double Value) const = 0;
	virtual int64 GetSignedIntPropertyValue(const void* Data) const = 0;
	virtual uint64 GetUnsignedIntPropertyValue(const void* Data) const = 0;
	virtual double GetFloatingPointPropertyValue(const void* Data) const = 0;
	FString GetNumericPropertyValueToString(const void* Data) const;
	void SetNumericPropertyValueFromString(void* Data, const TCHAR* Value) const;

protected:
	// Shared text and binary forms, by value class.
	static void ExportInteger(FString& ValueStr, int64 Value);
	static void ExportUnsigned(FString& ValueStr, uint64 Value);
	static void ExportFloat(FString& ValueStr, double Value);
	// The import helpers skip leading whitespace, return the first unread character and give null
	// on failure, leaving the output unchanged.
	static const TCHAR* ImportInteger(const TCHAR* Buffer, int64& OutValue);
	static const TCHAR* ImportUnsigned(const TCHAR* Buffer, uint64& OutValue);
	static const TCHAR* ImportFloat(const TCHAR* Buffer, double& OutValue);
};

// Implements the numeric interface for one C++ type by casting the data pointer, so Data must
// point to a live T. Branches on the kind of number are settled at compile time.
template <typename T>
class TProperty_Numeric : public TPropertyBase<FNumericProperty, T>
{
	using BaseType = TPropertyBase<FNumericProperty, T>;

public:
	using BaseType::BaseType;

	virtual bool IsFloatingPoint() const override { return std::is_floating_point_v<T>; }
	virtual bool IsInteger() const override { return std::is_integral_v<T>; }
	virtual bool IsSigned() const override { return std::is_signed_v<T>; }
	// The setters cast without a range check, unlike text import: storing 300 in a uint8 keeps 300
	// - 256 = 44.
	virtual void SetIntPropertyValue(void* Data, uint64 Value) const override { *(T*)Data = (T)Value; }
	virtual void SetIntPropertyValue(void* Data, int64 Value) const override { *(T*)Data = (T)Value; }
	virtual void SetFloatingPointPropertyValue(void* Data, double Value) const override { *(T*)Data = (T)Value; }
	// The getters convert to the requested type, so reading a float of 2.7 as an integer gives 2.
	virtual int64 GetSignedIntPropertyValue(const void* Data) const override { return (int64) * (const T*)Data; }
	virtual uint64 GetUnsignedIntPropertyValue(const void* Data) const override { return (uint64) * (const T*)Data; }
	virtual double GetFloatingPointPropertyValue(const void* Data) const override { return (double)*(const T*)Data; }

	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override
	{
		// A null B is compared as T(), which is zero. For floating types a NaN is never identical,
		// not even to itself.
		return *(const T*)A == (B ? *(const T*)B : T());
	}
	virtual void SerializeItem(FArchive& Ar, void* Value, const void* Defaults = nullptr) const override
	{
		Ar << *(T*)Value;
	}
	virtual void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override
	{
		// Picks the widest helper of the same kind, so no integer loses digits on its way to text.
		if constexpr (std::is_floating_point_v<T>)
		{
			FNumericProperty::ExportFloat(ValueStr, (double)*(const T*)PropertyValue);
		}
		else if constexpr (std::is_signed_v<T>)
		{
			FNumericProperty::ExportInteger(ValueStr, (int64) * (const T*)PropertyValue);
		}
		else
		{
			FNumericProperty::ExportUnsigned(ValueStr, (uint64) * (const T*)PropertyValue);
		}
	}

protected:
	// Returns null and leaves Data alone when the text is not a number or, for integers, does not
	// fit T.
	virtual const TCHAR* ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override
	{
		if constexpr (std::is_floating_point_v<T>)
		{
			double V = 0;
			Buffer = FNumericProperty::ImportFloat(Buffer, V);
			if (Buffer)
			{
				*(T*)Data = (T)V;
			}
		}
		else if constexpr (std::is_signed_v<T>)
		{
			int64 V = 0;
			Buffer = FNumericProperty::ImportInteger(Buffer, V);
			if (Buffer)
			{
				// The helper only guards the 64-bit range, so narrower types are checked here: 200
				// parses well but exceeds the int8 maximum of 127 and is refused.
				if (V < (int64)std::numeric_limits<T>::min() || V > (int64)std::numeric_limits<T>::max())
				{
					return nullptr;
				}
				*(T*)Data = (T)V;
			}
		}
		else
		{
			uint64 V = 0;
			Buffer = FNumericProperty::ImportUnsigned(Buffer, V);
			if (Buffer)
			{
				// Only the upper bound needs a test, as the helper already refuses negative text.
				// For uint8, 255 passes and 256 fails.
				if (V > (uint64)std::numeric_limits<T>::max())
				{
					return nullptr;
				}
				*(T*)Data = (T)V;
			}
		}
		return Buffer;
	}
};

// Declares one named class per C++ type. Super names FNumericProperty rather than the template in
// between, which has no field class of its own. Each class declared here also needs an
// IMPLEMENT_FIELD line in the source file.
#define DECLARE_NUMERIC_PROPERTY(TClass, TCpp, TCppName) \
	class COREUOBJECT_API TClass : public TProperty_Numeric<TCpp> \
	{ \
	public: \
		using Super = FNumericProperty; \
		static FFieldClass* StaticClass(); \
		virtual FFieldClass* GetClass() const override { return StaticClass(); } \
		using TProperty_Numeric<TCpp>::TProperty_Numeric; \
		virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return TEXT(TCppName); } \
	};

DECLARE_NUMERIC_PROPERTY(FInt8Property, int8, "int8")
DECLARE_NUMERIC_PROPERTY(FInt16Property, int16, "int16")
DECLARE_NUMERIC_PROPERTY(FIntProperty, int32, "int32")
DECLARE_NUMERIC_PROPERTY(FInt64Property, int64, "int64")
DECLARE_NUMERIC_PROPERTY(FUInt16Property, uint16, "uint16")
DECLARE_NUMERIC_PROPERTY(FUInt32Property, uint32, "uint32")
DECLARE_NUMERIC_PROPERTY(FUInt64Property, uint64, "uint64")
DECLARE_NUMERIC_PROPERTY(FFloatProperty, float, "float")
DECLARE_NUMERIC_PROPERTY(FDoubleProperty, double, "double")

// uint8, optionally holding an enum (TEnumAsByte): then text and tagged forms use entry names.
class COREUOBJECT_API FByteProperty : public TProperty_Numeric<uint8>
{
public:
	using Super = FNumericProperty;
	static FFieldClass* StaticClass();
	virtual FFieldClass* GetClass() const override { return StaticClass(); }
	using TProperty_Numeric<uint8>::TProperty_Numeric;

	// The enum is found by C++ type on first use, so registration order does not matter.
	void SetEnumType(const std::type_info* InEnumType) { EnumType = InEnumType; }
	// Sets the enum directly; GetEnum then returns it without consulting EnumType.
	void SetEnum(UEnum* InEnum) { Enum = InEnum; }
	UEnum* GetEnum() const;
	virtual UEnum* GetIntPropertyEnum() const override { return GetEnum(); }

	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual void SerializeItem(FArchive& Ar, void* Value, const void* Defaults = nullptr) const override;
	virtual void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	virtual bool SameType(const FProperty* Other) const override;

	// Mutable because the const GetEnum stores its lookup result here.
	mutable UEnum* Enum = nullptr;

protected:
	virtual const TCHAR* ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;

private:
	// Used for the lookup only while Enum is null. It is kept as a pointer, so the type_info must
	// outlive the property.
	const std::type_info* EnumType = nullptr;
};
