#include "JsonSaxBuilder.h"

#include "Dom/JsonObject.h"
#include "Math/UnrealMathUtility.h"
#include "Serialization/JsonEventReader.h"

#include <cmath>
#include <cstring>
#include <string>

namespace
{
// Builds FJsonValue trees from the text's events, so no intermediate document is made; the
// reader limits the nesting before a container is opened here.
class FSaxHandler final : public FJsonEventReader::IHandler
{
public:
	bool OnNull() override { return Add(MakeShared<FJsonValueNull>()); }
	bool OnBoolean(bool Value) override { return Add(MakeShared<FJsonValueBoolean>(Value)); }
	bool OnInteger(int64 Value) override { return Add(MakeShared<FJsonValueNumber>(Value)); }
	bool OnUnsigned(uint64 Value) override { return Add(MakeShared<FJsonValueNumber>(Value)); }
	bool OnFloat(double Value) override
	{
		if (!std::isfinite(Value))
		{
			Error = TEXT("Number out of range");
			return false;
		}
		return Add(MakeShared<FJsonValueNumber>(Value));
	}
	bool OnString(std::string& Value) override { return Add(MakeShared<FJsonValueString>(ToFString(Value))); }
	bool OnBeginObject() override
	{
		Frames.AddDefaulted_GetRef().Object = MakeShared<FJsonObject>();
		return true;
	}
	bool OnKey(std::string& Key) override
	{
		Frames.Last().Key = ToFString(Key);
		return true;
	}
	bool OnEndObject() override
	{
		TSharedPtr<FJsonObject> Object = MoveTemp(Frames.Last().Object);
		Frames.Pop();
		return Add(MakeShared<FJsonValueObject>(Object));
	}
	bool OnBeginArray() override
	{
		Frames.AddDefaulted();
		return true;
	}
	bool OnEndArray() override
	{
		TArray<TSharedPtr<FJsonValue>> Elements = MoveTemp(Frames.Last().Elements);
		Frames.Pop();
		return Add(MakeShared<FJsonValueArray>(MoveTemp(Elements)));
	}
	void OnFailure(int64 Position, const char* Why) override
	{
		if (Position < 0)
		{
			Error = FString(Why);
			return;
		}
		// The reader tells one failure. The library's text starts with its exception's id and the
		// place; the place is given by the byte and line of our own, so only the reason is kept.
		const std::string What = Why;
		const std::size_t Place = What.find("column ");
		const std::size_t Reason = Place != std::string::npos ? What.find(": ", Place) : std::string::npos;
		const std::string Detail = Reason != std::string::npos ? What.substr(Reason + 2) : What;
		Error = FString::Printf(TEXT("Invalid JSON at byte %d: %s"), static_cast<int32>(Position), Detail.c_str());
		ErrorPosition = Position;
	}

	TSharedPtr<FJsonValue> Root;
	// Where a syntax error was found (bytes from the start; the byte after it), -1 otherwise.
	int64 ErrorPosition = -1;
	FString Error;

private:
	struct FFrame
	{
		TSharedPtr<FJsonObject> Object;
		TArray<TSharedPtr<FJsonValue>> Elements;
		FString Key;
	};

	// With its length: an escaped NUL ("\u0000") is part of the string, not its end.
	static FString ToFString(std::string& Text)
	{
		return FString(MoveTemp(Text));
	}

	// By value and moved on: a value is made for its one place, without a second reference count.
	bool Add(TSharedPtr<FJsonValue> Value)
	{
		if (Frames.Num() == 0)
		{
			Root = MoveTemp(Value);
			return true;
		}
		FFrame& Top = Frames.Last();
		if (Top.Object.IsValid())
		{
			// The key is read again only by the next key event, which sets it anew.
			Top.Object->Values.Add(MoveTemp(Top.Key), MoveTemp(Value));
		}
		else
		{
			Top.Elements.Add(MoveTemp(Value));
		}
		return true;
	}

	TArray<FFrame> Frames;
};
}

namespace JsonSaxBuilder
{
int32 LineAt(const FString& Text, int64 Position)
{
	int32 Line = 1;
	const int64 End = FMath::Min<int64>(Position, Text.Len());
	for (int64 Index = 0; Index < End; ++Index)
	{
		Line += Text[Index] == TEXT('\n') ? 1 : 0;
	}
	return Line;
}

// The line where nesting first goes deeper than MaxDepth (brackets inside strings do not count).
int32 LineTooDeep(const FString& Text, int32 MaxDepth)
{
	int32 Line = 1;
	int32 Depth = 0;
	bool bInString = false;
	for (int32 Index = 0; Index < Text.Len(); ++Index)
	{
		const TCHAR Char = Text[Index];
		Line += Char == TEXT('\n') ? 1 : 0;
		if (bInString)
		{
			Index += Char == TEXT('\\') ? 1 : 0;
			bInString = Char != TEXT('"');
		}
		else if (Char == TEXT('"'))
		{
			bInString = true;
		}
		else if ((Char == TEXT('[') || Char == TEXT('{')) && ++Depth > MaxDepth)
		{
			return Line;
		}
		else if (Char == TEXT(']') || Char == TEXT('}'))
		{
			--Depth;
		}
	}
	return 0;
}

TSharedPtr<FJsonValue> Parse(const FString& Text, int32 MaxDepth, FString& OutError)
{
	int32 Line = 0;
	return Parse(Text, MaxDepth, OutError, Line);
}

TSharedPtr<FJsonValue> Parse(const FString& Text, int32 MaxDepth, FString& OutError, int32& OutLine)
{
	OutLine = 0;
	FSaxHandler Handler;
	FJsonEventReader::FLimits Limits;
	Limits.MaxDepth = MaxDepth;
	const bool bParsed = FJsonEventReader::Read(Text, Handler, Limits);
	if (!bParsed || !Handler.Root.IsValid())
	{
		OutError = Handler.Error.IsEmpty() ? FString(TEXT("Invalid JSON")) : Handler.Error;
		OutLine = Handler.ErrorPosition >= 0 ? LineAt(Text, FMath::Max<int64>(Handler.ErrorPosition - 1, 0)) : LineTooDeep(Text, MaxDepth);
		return nullptr;
	}
	OutError.Reset();
	return Handler.Root;
}
}
