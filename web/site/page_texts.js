// The page's own texts in the browser's language: a table keyed by the
// page's Russian texts, its source and fallback, as the program's catalogues
// are. Loaded before page.js, which hands its texts to pageText(); the texts
// of index.html (title, labels for screen readers) are replaced here.
'use strict';

const pageTexts = {
    en: {
        'Калькулятор': 'Calculator',
        'Инженерный калькулятор для телефона с клавиатурой':
            'Engineering calculator for a keypad phone',
        'Экран калькулятора': 'Calculator screen',
        'Загрузка…': 'Loading…',
        'Экран': 'Screen',
        'Клавиши телефона': 'Phone keys',
        'Левая софт-клавиша F1': 'Left soft key F1',
        'Правая софт-клавиша F2': 'Right soft key F2',
        'Вверх': 'Up',
        'Вниз': 'Down',
        'Влево': 'Left',
        'Вправо': 'Right',
        'Вызов F3': 'Talk F3',
        'Назад Esc': 'Back Esc',
        'Калькулятору нужен JavaScript.': 'The calculator needs JavaScript.',
        'Браузер не даёт хранить файлы: настройки и списки пропадут, когда страница закроется.':
            'The browser keeps no files: settings and lists are lost when the page closes.',
        'Браузер не дал прочитать буфер обмена: вставлять нечего.':
            'The browser did not let the clipboard be read: nothing to paste.',
        'Калькулятор открыт в другой вкладке.': 'The calculator is open in another tab.',
        'Открыть здесь': 'Open here',
        'Калькулятор закрыт.': 'The calculator is closed.',
        'Запустить снова': 'Start again',
        'Калькулятор не запустился: ': 'The calculator did not start: ',
        'Попробовать снова': 'Try again',
        'Калькулятор закрывается в другой вкладке…': 'The calculator is closing in another tab…',
        'Выбрано': 'Selected',
        'Файлы': 'Files',
        'Открыть файл…': 'Open a file…',
        'Сохранить файлы': 'Save the files',
        '«%s» не принят: калькулятор не запущен.': '“%s” was not taken: the calculator is not running.',
        '«%s» не принят: это не скин (.skin), не файл списка (.txt) и не архив файлов (.zip).':
            '“%s” was not taken: it is not a skin (.skin), a list file (.txt) or an archive of the files (.zip).',
        '«%s» теперь в папке программы.': '“%s” is now in the program folder.',
        'Файлов ещё нет: калькулятор не запущен.': 'No files yet: the calculator is not running.',
        'Архив не принят: ': 'The archive was not taken: ',
        'Архив не принят: в нём не только файлы калькулятора.':
            'The archive was not taken: it holds more than the calculator\'s files.',
        'Архив не принят: браузер не даёт хранить файлы.':
            'The archive was not taken: the browser keeps no files.',
        'Архив не принят: калькулятор не запущен.': 'The archive was not taken: the calculator is not running.',
        'Файлы возвращаются из архива…': 'The files are coming back from the archive…',
        'Файлы не сохранены: ': 'The files were not saved: ',
        'Лента': 'Tape',
    },
};

// The first of the browser's languages with a table, as the program chooses
// (Russian named first, or none matching: the page's own texts).
const pageLanguage = (() => {
    for (const tag of navigator.languages || [navigator.language || '']) {
        const language = String(tag).toLowerCase().split(/[-_]/)[0];
        if (language === 'ru')
            return 'ru';
        if (pageTexts[language])
            return language;
    }
    return 'ru';
})();

function pageText(russian) {
    const table = pageTexts[pageLanguage];
    return (table && table[russian]) || russian;
}

// index.html's texts, before page.js runs.
(() => {
    if (pageLanguage === 'ru')
        return;
    document.documentElement.lang = pageLanguage;
    document.title = pageText(document.title);
    const description = document.querySelector('meta[name="description"]');
    if (description)
        description.content = pageText(description.content);
    for (const element of document.querySelectorAll('[aria-label]'))
        element.setAttribute('aria-label', pageText(element.getAttribute('aria-label')));
    for (const element of document.querySelectorAll('#files-button, #open-file, #save-files, #tape-button, #tape-title'))
        element.textContent = pageText(element.textContent);
    const loading = document.getElementById('loading');
    if (loading)
        loading.textContent = pageText(loading.textContent);
    const manifest = document.querySelector('link[rel="manifest"]');
    if (manifest)
        manifest.href = manifest.getAttribute('href').replace('.webmanifest', '.' + pageLanguage + '.webmanifest');
})();
