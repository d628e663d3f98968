#pragma once

#include "CoreMinimal.h"

enum ETravelType
{
	TRAVEL_Absolute,
	TRAVEL_Partial,
	// Keeps the base URL's map and options; the text adds options.
	TRAVEL_Relative,
	TRAVEL_MAX,
};

// A travel address: "Map?Option?Key=Value" or "Host[:Port][/Map]?Options".
struct ENGINE_API FURL
{
	FString Protocol = TEXT("unreal");
	FString Host;
	int32 Port = GetDefaultPort();
	FString Map;
	FString RedirectURL;
	TArray<FString> Op;
	FString Portal;
	int32 Valid = 1;

	static constexpr int32 StandardPort = 7777;
	// The port of an address that names none: "-port=N" on the command line (0 lets a listen
	// server take any free port), else StandardPort.
	static int32 GetDefaultPort();

	FURL() = default;
	explicit FURL(const TCHAR* Filename);
	// Parses TextURL; an address without a map keeps Base's map.
	FURL(const FURL* Base, const TCHAR* TextURL, ETravelType Type = TRAVEL_Absolute);

	bool IsInternal() const { return Protocol == TEXT("unreal"); }
	bool IsLocalInternal() const { return IsInternal() && Host.IsEmpty(); }

	// Option names compare without case; "Key" matches "Key" and "Key=Value".
	bool HasOption(const TCHAR* Test) const;
	// Match is "Key=": returns the text after it, or Default.
	const TCHAR* GetOption(const TCHAR* Match, const TCHAR* Default) const;
	void AddOption(const TCHAR* Str);
	void RemoveOption(const TCHAR* Key);

	FString ToString(bool FullyQualified = false) const;
	// The map's short name: "/Game/Maps/Arena" gives "Arena".
	FString GetMapShortName() const;

private:
	void Parse(const FString& Text);
	static FString OptionKey(const FString& Option);
};
