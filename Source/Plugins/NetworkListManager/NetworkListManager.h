#pragma once

#include "CoreMinimal.h"

/*
 * The network list of the stand-in platform under the Windows API's names: COM start-up, the
 * Network List Manager class with its connectivity flags, and its connection point through which
 * a sink hears ConnectivityChanged. On Linux the connectivity is read from the system once a
 * second on the game thread (FNetworkConnectivityWatcher); events come from that tick, on the
 * game thread, when the flags change. Objects are reference counted; the manager is one
 * process-wide object that a Release never frees.
 */
using HRESULT = int32;
using DWORD = uint32;
using ULONG = uint32;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
constexpr HRESULT CONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200u);
constexpr HRESULT CONNECT_E_ADVISELIMIT = static_cast<HRESULT>(0x80040201u);
constexpr DWORD CLSCTX_ALL = 0x17;

inline bool SUCCEEDED(HRESULT Result) { return Result >= 0; }
inline bool FAILED(HRESULT Result) { return Result < 0; }

struct NETWORKLISTMANAGER_API GUID
{
	uint32 Data1;
	uint16 Data2;
	uint16 Data3;
	uint8 Data4[8];

	bool operator==(const GUID& Other) const;
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

enum NLM_CONNECTIVITY : uint32
{
	NLM_CONNECTIVITY_DISCONNECTED = 0,
	NLM_CONNECTIVITY_IPV4_NOTRAFFIC = 0x1,
	NLM_CONNECTIVITY_IPV6_NOTRAFFIC = 0x2,
	NLM_CONNECTIVITY_IPV4_SUBNET = 0x10,
	NLM_CONNECTIVITY_IPV4_LOCALNETWORK = 0x20,
	NLM_CONNECTIVITY_IPV4_INTERNET = 0x40,
	NLM_CONNECTIVITY_IPV6_SUBNET = 0x100,
	NLM_CONNECTIVITY_IPV6_LOCALNETWORK = 0x200,
	NLM_CONNECTIVITY_IPV6_INTERNET = 0x400,
};

extern NETWORKLISTMANAGER_API const IID IID_IUnknown;
extern NETWORKLISTMANAGER_API const CLSID CLSID_NetworkListManager;
extern NETWORKLISTMANAGER_API const IID IID_INetworkListManager;
extern NETWORKLISTMANAGER_API const IID IID_IConnectionPointContainer;
extern NETWORKLISTMANAGER_API const IID IID_INetworkListManagerEvents;

class NETWORKLISTMANAGER_API IUnknown
{
public:
	virtual HRESULT QueryInterface(REFIID Riid, void** Object) = 0;
	virtual ULONG AddRef() = 0;
	virtual ULONG Release() = 0;

protected:
	virtual ~IUnknown() = default;
};

class NETWORKLISTMANAGER_API INetworkListManager : public IUnknown
{
public:
	virtual HRESULT GetConnectivity(NLM_CONNECTIVITY* Connectivity) = 0;
};

class IConnectionPoint;

class NETWORKLISTMANAGER_API IConnectionPointContainer : public IUnknown
{
public:
	virtual HRESULT FindConnectionPoint(REFIID Riid, IConnectionPoint** Point) = 0;
};

class NETWORKLISTMANAGER_API IConnectionPoint : public IUnknown
{
public:
	// The sink must answer IID_INetworkListManagerEvents; it is held (AddRef) until Unadvise.
	virtual HRESULT Advise(IUnknown* Sink, DWORD* Cookie) = 0;
	virtual HRESULT Unadvise(DWORD Cookie) = 0;
};

class NETWORKLISTMANAGER_API INetworkListManagerEvents : public IUnknown
{
public:
	virtual HRESULT ConnectivityChanged(NLM_CONNECTIVITY NewConnectivity) = 0;
};

// Counted per thread as the platform's: each successful call wants its CoUninitialize.
NETWORKLISTMANAGER_API HRESULT CoInitialize(void* Reserved);
NETWORKLISTMANAGER_API void CoUninitialize();
// Only CLSID_NetworkListManager exists, and only after CoInitialize; no aggregation.
NETWORKLISTMANAGER_API HRESULT CoCreateInstance(REFCLSID Clsid, IUnknown* Outer, DWORD Context, REFIID Riid, void** Object);
