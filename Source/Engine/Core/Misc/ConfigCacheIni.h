#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "HAL/CriticalSection.h"
#include "Templates/Tuple.h"
#include "Templates/UniquePtr.h"

/** One [Section] of an ini file: keys (ignoring case) with one or more values, in file order. */
class CORE_API FConfigSection
{
public:
	using FEntry = TPair<FString, FString>;

	const FString* Find(const FString& Key) const;
	void MultiFind(const FString& Key, TArray<FString>& OutValues) const;
	void Add(const FString& Key, const FString& Value) { Entries.Add(FEntry(Key, Value)); }
	void AddUnique(const FString& Key, const FString& Value);
	/** Replaces every value of Key by Value. */
	void Set(const FString& Key, const FString& Value);
	int32 Remove(const FString& Key);
	void RemoveSingle(const FString& Key, const FString& Value);
	bool Contains(const FString& Key) const { return Find(Key) != nullptr; }
	int32 Num() const { return Entries.Num(); }
	void Empty() { Entries.Empty(); }
	const TArray<FEntry>& GetEntries() const { return Entries; }

private:
	TArray<FEntry> Entries;
};

/**
 * A configuration branch read from layered ini files: the project's "Config/Default<Name>.ini"
 * first, then the saved-data "Config/<Name>.ini", whose lines override, extend ("+Key=",
 * ".Key="), remove ("-Key=") or clear ("!Key=") the values below. Changes are written only to
 * the saved-data file.
 */
class CORE_API FConfigFile
{
public:
	/** Adds the lines of one layer. */
	void CombineFromBuffer(const FString& Contents);
	/** Reads the layers in order; missing files are skipped. Returns how many were read. */
	int32 LoadLayers(const TArray<FString>& LayerFilenames, const FString& InDiskFilename);

	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value) const;
	bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value) const;
	bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value) const;
	bool GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value) const;
	bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value) const;
	int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value) const;
	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value);
	void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Values);
	bool RemoveKey(const TCHAR* Section, const TCHAR* Key);
	void EmptySection(const TCHAR* Section);
	/** Sets the value for this run only: it is never written. */
	void SetOverride(const FString& Section, const FString& Key, const FString& Value);
	/**
	 * Applies the command line's "-ini:<BaseIniName>:[Section]:Key=Value" options (several
	 * entries in one option are separated by commas: "-ini:Engine:[A]:X=1,[B]:Y=2"), each as
	 * SetOverride. Returns how many were applied.
	 */
	int32 ApplyCommandLineOverrides(const TCHAR* BaseIniName, const TCHAR* CommandLine);

	const FConfigSection* FindSection(const FString& Section) const;
	void GetSectionNames(TArray<FString>& OutNames) const;

	/** Writes the saved-data layer to DiskFilename (atomically); true when nothing needed writing. */
	bool Write(const FString& InDiskFilename);
	/** Writes only this property of the section into the file on disk, keeping the file's other lines. */
	bool UpdateSinglePropertyInSection(const TCHAR* InDiskFilename, const TCHAR* PropertyName, const TCHAR* SectionName);

	const FString& GetDiskFilename() const { return DiskFilename; }
	bool IsDirty() const { return Dirty; }

	bool Dirty = false;

private:
	static void ApplyLine(TMap<FString, FConfigSection>& Target, FConfigSection& Section, const FString& Line);
	static FString Serialize(const TMap<FString, FConfigSection>& Layer);
	void SetInLayers(const FString& Section, const FString& Key, const TArray<FString>& Values);

	/** Every layer combined, with the changes made since. */
	TMap<FString, FConfigSection> Sections;
	/** What the saved-data file holds: its own lines and the changes made since. */
	TMap<FString, FConfigSection> SavedLayer;
	FString DiskFilename;
};

/** The configuration cache: config branches by filename (for example GEngineIni). */
class CORE_API FConfigCacheIni
{
public:
	/** Loads the standard branches (Engine, Game, Input, GameUserSettings) and sets their filenames. The host calls it once the paths are set. */
	static void InitializeConfigSystem();
	/**
	 * Loads the branch BaseIniName: "<project>/Config/Default<Base>.ini", then
	 * "<GeneratedConfigDir>[/<Platform>]/<Base>.ini", which becomes OutFinalIniFilename.
	 */
	static bool LoadGlobalIniFile(FString& OutFinalIniFilename, const TCHAR* BaseIniName, const TCHAR* Platform = nullptr, bool bForceReload = false,
		bool bRequireDefaultIni = false, bool bAllowGeneratedIniWhenCooked = true, const TCHAR* GeneratedConfigDir = nullptr, FConfigCacheIni* ConfigSystem = nullptr);

	FConfigFile* Find(const FString& Filename);
	FConfigFile& Add(const FString& Filename, const FConfigFile& File);
	void Remove(const FString& Filename);

	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename);
	FString GetStr(const TCHAR* Section, const TCHAR* Key, const FString& Filename);
	bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename);
	bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename);
	bool GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename);
	bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename);
	int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value, const FString& Filename);
	/** The section as "Key=Value" lines. */
	bool GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename);
	bool GetSectionNames(const FString& Filename, TArray<FString>& OutSectionNames);
	bool DoesSectionExist(const TCHAR* Section, const FString& Filename);

	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename);
	void SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename);
	void SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename);
	void SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename);
	void SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename);
	void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value, const FString& Filename);
	bool RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename);
	bool EmptySection(const TCHAR* Section, const FString& Filename);

	/** Writes the changed branches (or only Filename) to their saved-data files. */
	void Flush(bool bRemoveFromCache, const FString& Filename = FString());

private:
	/** The branch of Filename, loading a plain single-layer file when it is not cached yet. */
	FConfigFile* FindOrLoad(const FString& Filename);

	FCriticalSection Lock;
	TMap<FString, TUniquePtr<FConfigFile>> Files;
};

/** Applies every "Name=Value" of the section to console variables, set by SetBy (ECVF_SetBy...). */
CORE_API void ApplyCVarSettingsFromIni(const TCHAR* InSectionBaseName, const TCHAR* InIniFilename, uint32 SetBy, bool bAllowCheating = false);

extern CORE_API FConfigCacheIni* GConfig;
extern CORE_API FString GEngineIni;
extern CORE_API FString GGameIni;
extern CORE_API FString GInputIni;
extern CORE_API FString GGameUserSettingsIni;
/** The per-project editor settings of the user ("EditorPerProjectUserSettings"): debug switches. */
extern CORE_API FString GEditorPerProjectIni;
