#pragma once

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

// The libcrypto functions the module calls, resolved from the library opened at run time.
// OPENSSL_free is the header's macro over CRYPTO_free, called here with the caller's place.
struct FCryptoFunctions
{
	decltype(&EVP_PKEY_CTX_new_from_name) PkeyCtxNewFromName = nullptr;
	decltype(&EVP_PKEY_CTX_new_from_pkey) PkeyCtxNewFromPkey = nullptr;
	decltype(&EVP_PKEY_CTX_free) PkeyCtxFree = nullptr;
	decltype(&EVP_PKEY_fromdata_init) PkeyFromdataInit = nullptr;
	decltype(&EVP_PKEY_fromdata) PkeyFromdata = nullptr;
	decltype(&EVP_PKEY_public_check) PkeyPublicCheck = nullptr;
	decltype(&EVP_PKEY_free) PkeyFree = nullptr;
	decltype(&EVP_PKEY_derive_init) PkeyDeriveInit = nullptr;
	decltype(&EVP_PKEY_derive_set_peer) PkeyDeriveSetPeer = nullptr;
	decltype(&EVP_PKEY_derive) PkeyDerive = nullptr;
	decltype(&EVP_PKEY_Q_keygen) PkeyQuickKeygen = nullptr;
	decltype(&EVP_PKEY_get1_encoded_public_key) PkeyGetEncodedPublicKey = nullptr;
	decltype(&EVP_Digest) Digest = nullptr;
	decltype(&EVP_sha256) Sha256 = nullptr;
	decltype(&HMAC) Hmac = nullptr;
	decltype(&RAND_bytes) RandBytes = nullptr;
	decltype(&OPENSSL_cleanse) Cleanse = nullptr;
	decltype(&CRYPTO_free) Free = nullptr;
	decltype(&OSSL_PARAM_construct_utf8_string) ParamUtf8String = nullptr;
	decltype(&OSSL_PARAM_construct_octet_string) ParamOctetString = nullptr;
	decltype(&OSSL_PARAM_construct_end) ParamEnd = nullptr;
};
