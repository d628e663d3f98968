#include "Game/Automation/QPAJsonHelper.h"

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"

#include <cmath>
#include <cstdlib>

namespace
{
	bool IsFiniteVector(const FVector& Value)
	{
		return FMath::IsFinite(Value.X) && FMath::IsFinite(Value.Y) && FMath::IsFinite(Value.Z);
	}

	bool ReadArrayVector(const TArray<TSharedPtr<FJsonValue>>& Values, FVector& OutValue)
	{
		float Numbers[3] = {};
		int32 Count = 0;
		for (const TSharedPtr<FJsonValue>& Value : Values)
		{
			double Number = 0.0;
			if (Value.IsValid() && Value->Type == EJson::Number && Value->TryGetNumber(Number))
			{
				Numbers[Count++] = static_cast<float>(Number);
				if (Count == 3)
				{
					OutValue = FVector(Numbers[0], Numbers[1], Numbers[2]);
					return true;
				}
			}
		}
		return false;
	}

	// Leading blanks allowed, anything after the number ignored, no number reads 0.
	float ReadLeadingNumber(const FString& Part)
	{
		const std::string Text = Part.ToStdString();
		return std::strtof(Text.c_str(), nullptr);
	}

	bool ReadStringVector(const FString& Text, FVector& OutValue)
	{
		TArray<FString> Parts;
		Text.ParseIntoArray(Parts, TEXT(","), true);
		if (Parts.Num() < 3)
		{
			return false;
		}
		OutValue = FVector(ReadLeadingNumber(Parts[0]), ReadLeadingNumber(Parts[1]), ReadLeadingNumber(Parts[2]));
		return true;
	}

	bool ReadVector(const TSharedPtr<FJsonObject>& Object, const FString& Name, bool bAllowString, FVector& OutValue)
	{
		OutValue = FVector::ZeroVector;
		const TSharedPtr<FJsonValue> Field = Object.IsValid() ? Object->TryGetField(Name) : nullptr;
		if (!Field.IsValid())
		{
			return false;
		}
		FVector Read = FVector::ZeroVector;
		const TArray<TSharedPtr<FJsonValue>>* Values = nullptr;
		FString Text;
		bool bRead = false;
		if (Field->TryGetArray(Values) && Values != nullptr)
		{
			bRead = ReadArrayVector(*Values, Read);
		}
		else if (bAllowString && Field->Type == EJson::String && Field->TryGetString(Text))
		{
			bRead = ReadStringVector(Text, Read);
		}
		if (!bRead || !IsFiniteVector(Read))
		{
			return false;
		}
		OutValue = Read;
		return true;
	}
}

bool QPAJsonHelper::GetBool(const TSharedPtr<FJsonObject>& Object, const FString& Name, bool& OutValue)
{
	const TSharedPtr<FJsonValue> Field = Object.IsValid() ? Object->TryGetField(Name) : nullptr;
	return Field.IsValid() && Field->TryGetBool(OutValue);
}

bool QPAJsonHelper::GetNumber(const TSharedPtr<FJsonObject>& Object, const FString& Name, int32& OutValue)
{
	float Number = 0.f;
	if (!GetNumber(Object, Name, Number) || Number >= 2147483648.f || Number < -2147483648.f)
	{
		return false;
	}
	OutValue = static_cast<int32>(Number);
	return true;
}

bool QPAJsonHelper::GetNumber(const TSharedPtr<FJsonObject>& Object, const FString& Name, float& OutValue)
{
	const TSharedPtr<FJsonValue> Field = Object.IsValid() ? Object->TryGetField(Name) : nullptr;
	double Number = 0.0;
	if (!Field.IsValid() || !Field->TryGetNumber(Number) || !FMath::IsFinite(static_cast<float>(Number)))
	{
		return false;
	}
	OutValue = static_cast<float>(Number);
	return true;
}

bool QPAJsonHelper::GetString(const TSharedPtr<FJsonObject>& Object, const FString& Name, FString& OutValue)
{
	const TSharedPtr<FJsonValue> Field = Object.IsValid() ? Object->TryGetField(Name) : nullptr;
	FString Value;
	if (!Field.IsValid() || !Field->TryGetString(Value))
	{
		return false;
	}
	OutValue = MoveTemp(Value);
	return true;
}

bool QPAJsonHelper::GetCommand(const TSharedPtr<FJsonObject>& Object, FString& OutCommand)
{
	const TSharedPtr<FJsonValue> Field = Object.IsValid() ? Object->TryGetField(TEXT("Command")) : nullptr;
	FString Command;
	if (!Field.IsValid() || Field->Type != EJson::String || !Field->TryGetString(Command))
	{
		return false;
	}
	OutCommand = Command.ToLower();
	return true;
}

bool QPAJsonHelper::GetVector(const TSharedPtr<FJsonObject>& Object, const FString& Name, FVector& OutValue)
{
	return ReadVector(Object, Name, true, OutValue);
}

bool QPAJsonHelper::GetBugList(const TSharedPtr<FJsonObject>& Object, const FString& Name, FVector& OutValue)
{
	return ReadVector(Object, Name, false, OutValue);
}

bool QPAJsonHelper::GetRotation(const TSharedPtr<FJsonObject>& Object, const FString& Name, FRotator& OutValue)
{
	FVector Direction = FVector::ZeroVector;
	const bool bRead = GetVector(Object, Name, Direction);
	OutValue = bRead ? DirectionToRotation(Direction) : FRotator::ZeroRotator;
	return bRead;
}

void QPAJsonHelper::SetBool(const TSharedPtr<FJsonObject>& Object, const FString& Name, bool Value)
{
	if (Object.IsValid())
	{
		Object->SetBoolField(Name, Value);
	}
}

void QPAJsonHelper::SetNumber(const TSharedPtr<FJsonObject>& Object, const FString& Name, int32 Value)
{
	if (Object.IsValid())
	{
		Object->SetNumberField(Name, static_cast<double>(Value));
	}
}

void QPAJsonHelper::SetNumber(const TSharedPtr<FJsonObject>& Object, const FString& Name, float Value)
{
	if (Object.IsValid())
	{
		Object->SetNumberField(Name, static_cast<double>(Value));
	}
}

void QPAJsonHelper::SetString(const TSharedPtr<FJsonObject>& Object, const FString& Name, const FString& Value)
{
	if (Object.IsValid())
	{
		Object->SetStringField(Name, Value);
	}
}

void QPAJsonHelper::SetCommand(const TSharedPtr<FJsonObject>& Object, const FString& Command)
{
	SetString(Object, TEXT("Command"), Command);
}

void QPAJsonHelper::SetVector(const TSharedPtr<FJsonObject>& Object, const FString& Name, const FVector& Value)
{
	if (Object.IsValid())
	{
		TArray<TSharedPtr<FJsonValue>> Values;
		Values.Add(MakeShared<FJsonValueNumber>(static_cast<double>(Value.X)));
		Values.Add(MakeShared<FJsonValueNumber>(static_cast<double>(Value.Y)));
		Values.Add(MakeShared<FJsonValueNumber>(static_cast<double>(Value.Z)));
		Object->SetArrayField(Name, Values);
	}
}

void QPAJsonHelper::SetRotation(const TSharedPtr<FJsonObject>& Object, const FString& Name, const FRotator& Value)
{
	SetVector(Object, Name, RotationToDirection(Value));
}

bool QPAJsonHelper::Serialize(const TSharedPtr<FJsonObject>& Object, FString& OutText)
{
	OutText.Reset();
	using FPolicy = TPrettyCrLfJsonPrintPolicy<TCHAR>;
	FJsonSerializer::Serialize(Object, TJsonWriterFactory<TCHAR, FPolicy>::Create(&OutText));
	return true;
}

FRotator QPAJsonHelper::DirectionToRotation(const FVector& Direction)
{
	const double X = Direction.X;
	const double Y = Direction.Y;
	const double Z = Direction.Z;
	const float Yaw = static_cast<float>(std::atan2(Y, X) * 180.0 / PI);
	const float Pitch = static_cast<float>(std::atan2(Z, std::sqrt(X * X + Y * Y)) * 180.0 / PI);
	return FRotator(Pitch, Yaw, 0.f);
}

FVector QPAJsonHelper::RotationToDirection(const FRotator& Rotation)
{
	const double Pitch = FMath::DegreesToRadians(static_cast<double>(Rotation.Pitch));
	const double Yaw = FMath::DegreesToRadians(static_cast<double>(Rotation.Yaw));
	return FVector(static_cast<float>(std::cos(Pitch) * std::cos(Yaw)), static_cast<float>(std::cos(Pitch) * std::sin(Yaw)), static_cast<float>(std::sin(Pitch)));
}
